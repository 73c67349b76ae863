#include <SDL.h>

#include "platform/sdl/sdl_backend.h"

namespace vk::sdl {

std::string preferencePath(std::string& error) {
  char* path = SDL_GetPrefPath("brimwoldep", "vurmakline");
  if (!path) {
    error = SDL_GetError();
    return {};
  }
  std::string out(path);
  SDL_free(path);
  return out;
}

}  // namespace vk::sdl
