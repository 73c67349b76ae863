#pragma once

#include "platform/sdl/pictures/sdl_handles.h"

namespace vk::sdl {

// The window and its SDL renderer, shared by the Window and the renderers
// made for it, so that whichever is destroyed last closes them. It exists only
// once SDL's video and events have started, and stops them when it goes.
struct VideoHandles {
  WindowPtr window;
  RendererPtr renderer;

  VideoHandles() = default;
  VideoHandles(const VideoHandles&) = delete;
  VideoHandles& operator=(const VideoHandles&) = delete;
  ~VideoHandles() {
    renderer.reset();
    window.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }
};

}  // namespace vk::sdl
