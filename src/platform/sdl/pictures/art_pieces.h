#pragma once

#include <vector>

#include "platform/sdl/pictures/sdl_handles.h"

namespace vk::sdl {

// Large pictures told apart into the pieces that blending changes nothing
// for: opaque ones, copied as they are, and clear ones, left out; the rest
// is blended. A road segment is opaque but for the seams where its shapes
// meet, so it is copied nearly whole instead of blended pixel by pixel, at
// a fraction of the cost. The pixels drawn are the same as a blended copy's
// over a screen whose every pixel is opaque (as the drawer's always is: it
// clears it opaque first).
struct ArtPiece {
  SDL_Rect src;
  bool opaque;  // else blended
};

// The pieces of ARGB8888 pixels, w wide, fed a few rows at a time from the
// top; false where they are not worth drawing apart (most of the picture
// needs blending, or the pieces would be too many).
class PieceFinder {
 public:
  explicit PieceFinder(int w) : w_(w), columns_(static_cast<size_t>(w)) {}
  void rows(const Uint32* first, int pitchPixels, int count);
  bool finish(std::vector<ArtPiece>& out);

 private:
  enum Kind : unsigned char { kOpaque, kClear, kBlended };
  struct Span {
    int x0, x1;
    Kind kind;
    bool operator==(const Span& o) const { return x0 == o.x0 && x1 == o.x1 && kind == o.kind; }
  };
  void band(const Uint32* first, int pitchPixels, int count);
  void emit(int untilY);

  int w_;
  int y_ = 0;      // rows taken so far
  int lastY_ = 0;  // where the spans in last_ began
  std::vector<Kind> columns_;
  std::vector<Span> spans_, last_;
  std::vector<ArtPiece> pieces_;
};

class ArtPieces {
 public:
  // Pictures smaller than this many pixels are blended whole.
  static constexpr int kLeast = 128 * 128;

  explicit ArtPieces(SDL_Renderer* renderer) : renderer_(renderer) {}

  using Piece = ArtPiece;

  // The pieces of a w x h texture, found from its pixels once; nullptr when
  // it is drawn whole (small, or its pixels cannot be read).
  const std::vector<Piece>* pieces(SDL_Texture* texture, int w, int h);

  // Forgets every texture (they are about to go).
  void clear() { known_.clear(); }

 private:
  struct Known {
    SDL_Texture* texture;
    bool split;
    std::vector<Piece> pieces;
  };

  bool find(SDL_Texture* texture, int w, int h, std::vector<Piece>& out);

  SDL_Renderer* renderer_;
  std::vector<Known> known_;
  std::vector<Uint32> strip_;  // the pixels of the rows being looked at
};

}  // namespace vk::sdl
