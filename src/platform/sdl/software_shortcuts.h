#pragma once

#include <utility>
#include <vector>

#include "platform/sdl/draw_calls.h"
#include "platform/sdl/pictures/art_pieces.h"
#include "platform/sdl/pictures/asset_textures.h"
#include "platform/sdl/pictures/reshaped_art.h"
#include "platform/sdl/pictures/sdl_handles.h"

namespace vk::sdl {

// A world sprite as the scene drawer will draw it.
struct PlannedSprite {
  const Art* art;
  SDL_FRect dst;
  Uint8 alpha;
  double clockwise;
  int flip;
};

// The scene drawer's shortcuts for a software renderer, where a GPU would
// turn, resize and blend a texture at no cost: the background filled only
// where no opaque pixels will cover it, turned and resized copies made once
// and kept, and large pictures with transparency copied in pieces that are
// opaque or not. On any other renderer each does nothing, or what the
// renderer would.
class SoftwareShortcuts {
 public:
  SoftwareShortcuts(SDL_Renderer* renderer, DrawCalls& calls, int width, int height);

  bool on() const { return software_; }
  // Lets go of every kept copy and piece list (the textures are about to go).
  void clear();
  void endFrame() { reshaped_.endFrame(); }

  // Fills `background` in where no sprite of `planned` will copy opaque pixels
  // over it; on another renderer, over the whole target.
  void clearBehind(const std::vector<PlannedSprite>& planned, SDL_Color background);
  // Draws a turned or mirrored sprite from its kept turn at the whole-pixel
  // corner x, y; false when not drawn (another renderer, or no copy).
  bool drawTurned(const Art& art, const SDL_FRect& d, int x, int y, Uint8 alpha, double clockwise,
                  SDL_RendererFlip flip);
  // The same for an upright sprite drawn at another size than its raster's.
  bool drawResized(const Art& art, const SDL_FRect& d, int x, int y, Uint8 alpha);
  // Copies a texture of w x h at its own size to x, y piece by piece; false
  // when not drawn (another renderer, or a texture without pieces).
  bool drawInPieces(SDL_Texture* texture, int w, int h, int x, int y);

 private:
  void drawKept(const ReshapedArt::Turn& kept, int x, int y, Uint8 alpha, bool opaque);
  void copyPieces(SDL_Texture* texture, const std::vector<ArtPiece>& pieces, int x, int y);

  DrawCalls& calls_;
  int w_, h_;
  bool software_ = false;
  ReshapedArt reshaped_;
  ArtPieces pieces_;
  // Reused every frame.
  std::vector<SDL_Rect> covers_, gaps_, bandGaps_;
  std::vector<int> edges_;
  std::vector<std::pair<int, int>> spans_;
};

}  // namespace vk::sdl
