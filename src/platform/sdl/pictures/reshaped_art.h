#pragma once

#include <vector>

#include "platform/sdl/pictures/art_pieces.h"
#include "platform/sdl/pictures/sdl_handles.h"

namespace vk::sdl {

// Turned, mirrored and resized copies of textures, each made once by the
// renderer and then kept while it is drawn. SDL's software renderer turns the
// whole texture afresh in every SDL_RenderCopyEx, smoothing each pixel of the
// bounding box, which costs ten or twenty times a plain blended copy, and
// resamples a texture drawn at another size into a new surface in every
// copy; the trees, the traffic and the steering wheel keep their turn for
// many frames, and a smoke puff its size in whole pixels. A kept copy is what
// the renderer would have blended onto the screen, cut to its inked pixels:
// copied at the same place with the same blending, it draws exactly the same
// pixels.
class ReshapedArt {
 public:
  explicit ReshapedArt(SDL_Renderer* renderer) : renderer_(renderer) {}

  // The texture reshaped, where its top-left pixel lands from the
  // whole-pixel corner the renderer's copy would be drawn at ((int) of its
  // rectangle's).
  struct Turn {
    SDL_Texture* texture = nullptr;  // nullptr: no pixel shows
    int dx = 0, dy = 0, w = 0, h = 0;
    // Where it is copied at full opacity, in these pieces (art_pieces.h);
    // empty: whole.
    std::vector<ArtPiece> pieces;
  };

  // `texture` drawn w x h turned `clockwise` degrees about its centre and
  // flipped (SDL_RenderCopyExF): kept from the second frame running that asks
  // for it on. nullptr when it is not kept (yet), or cannot be made (no
  // render target), and then the caller draws it as it is. The texture's
  // blend mode and modulation are left as they were.
  const Turn* turn(SDL_Texture* texture, float w, float h, double clockwise, SDL_RendererFlip flip);
  // `texture` drawn upright at another size (SDL_RenderCopyF): the same, the
  // size in whole pixels being what the renderer resamples to.
  const Turn* resized(SDL_Texture* texture, float w, float h) {
    return find(texture, static_cast<float>(static_cast<int>(w)), static_cast<float>(static_cast<int>(h)), 0.0,
                SDL_FLIP_NONE, true);
  }

  // Ends a frame: the copies that were not asked for in it are dropped.
  void endFrame();

  // How many copies are kept.
  std::size_t kept() const;
  // Forgets every turn (the textures turned are about to go).
  void clear() { turns_.clear(); }

 private:
  struct Kept {
    SDL_Texture* source;
    float w, h;
    double clockwise;
    SDL_RendererFlip flip;
    bool upright;
    TexturePtr texture;
    Turn turn;
    bool drawn;   // asked for in this frame
    bool made;    // tried
    bool usable;  // made
  };

  const Turn* find(SDL_Texture* texture, float w, float h, double clockwise, SDL_RendererFlip flip, bool upright);
  bool make(Kept& k);

  SDL_Renderer* renderer_;
  std::vector<Kept> turns_;
};

}  // namespace vk::sdl
