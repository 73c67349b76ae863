#pragma once

#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace vk::sdl {

// Turned and mirrored copies of textures, each turned once by the renderer
// and then kept while it is drawn. SDL's software renderer turns the whole
// texture afresh in every SDL_RenderCopyEx, smoothing each pixel of the
// bounding box, which costs ten or twenty times a plain blended copy; the
// trees, the traffic and the steering wheel keep their turn for many frames.
// A kept turn is what that copy would have blended onto the screen, cut to
// its inked pixels: copied blended at the same place, it draws exactly the
// same pixels.
class TurnedArt {
 public:
  explicit TurnedArt(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The texture turned, where its top-left pixel lands from the whole-pixel
  // corner the turned copy would be drawn at ((int) of its rectangle's).
  struct Turn {
    SDL_Texture* texture = nullptr;  // nullptr: no pixel shows
    int dx = 0, dy = 0, w = 0, h = 0;
  };

  // `texture` drawn w x h turned `clockwise` degrees about its centre and
  // flipped; made now if it is not kept. nullptr when it cannot be made (no
  // render target), and then the caller turns it as it draws. The texture's
  // blend mode and modulation are left as they were.
  const Turn* turn(SDL_Texture* texture, float w, float h, double clockwise, SDL_RendererFlip flip);

  // Ends a frame: the turns that were not drawn in it are dropped.
  void endFrame();

  std::size_t kept() const { return turns_.size(); }

 private:
  struct Kept {
    SDL_Texture* source;
    float w, h;
    double clockwise;
    SDL_RendererFlip flip;
    TexturePtr texture;
    Turn turn;
    bool drawn;
  };

  bool make(Kept& k);

  SDL_Renderer* renderer_;
  std::vector<Kept> turns_;
  std::vector<Uint32> pixels_;  // reused for each turn made
};

}  // namespace vk::sdl
