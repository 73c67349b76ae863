#pragma once

#include <vector>

#include "platform/sdl/pictures/sdl_handles.h"

namespace vk::sdl {

// One SDL drawing call of a frame with everything it drew by: the texture and
// its modulation, blend and scale modes as they stood, or the draw colour and
// blend mode of a fill. `replay` draws it again with the same SDL calls.
struct DrawCall {
  enum class Kind { Clear, Fill, Line, Copy, CopyF, CopyExF };
  Kind kind = Kind::Copy;
  SDL_Texture* texture = nullptr;
  bool wholeTexture = true;  // no source rectangle
  SDL_Rect src{};
  SDL_Rect dst{};    // Copy
  SDL_FRect dstF{};  // CopyF, CopyExF, Fill; a Line's ends as x, y to w, h
  double angle = 0.0;
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  SDL_ScaleMode scale = SDL_ScaleModeNearest;
  SDL_Color colour{};  // a texture's colour and alpha modulation, or the draw colour
};

// The SDL calls a frame is drawn with. Each goes straight to the renderer;
// while a list is given to `record`, each is also kept in it (the textures
// must then outlive the list's use).
class DrawCalls {
 public:
  explicit DrawCalls(SDL_Renderer* renderer) : renderer_(renderer) {}

  void record(std::vector<DrawCall>* into) { recorded_ = into; }

  void clear(SDL_Color colour);
  // `colour` with its blend mode: none where it is opaque, blended otherwise.
  void fill(const SDL_FRect& rect, SDL_Color colour);
  // An opaque line from (x1, y1) to (x2, y2).
  void line(float x1, float y1, float x2, float y2, SDL_Color colour);
  void copy(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst);
  void copy(SDL_Texture* texture, const SDL_FRect& dst);
  void copyEx(SDL_Texture* texture, const SDL_FRect& dst, double clockwise, SDL_RendererFlip flip);

 private:
  void keep(DrawCall call);

  SDL_Renderer* renderer_;
  std::vector<DrawCall>* recorded_ = nullptr;
};

// Draws the calls onto `renderer`, in their order, by plain SDL calls: each
// texture's modes and modulation are set as they were, then it is drawn.
void replay(SDL_Renderer* renderer, const std::vector<DrawCall>& calls);

}  // namespace vk::sdl
