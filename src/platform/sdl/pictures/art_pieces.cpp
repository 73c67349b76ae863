#include "platform/sdl/pictures/art_pieces.h"

#include <algorithm>

namespace vk::sdl {
namespace {

constexpr int kBand = 16;          // rows looked at together
constexpr int kStrip = 4 * kBand;  // rows read back at a time
constexpr int kNarrowest = 16;     // a narrower opaque or clear run is blended with its neighbours
constexpr size_t kMostPieces = 512;

}  // namespace

void PieceFinder::rows(const Uint32* first, int pitchPixels, int count) {
  for (int b = 0; b < count; b += kBand) band(first + static_cast<ptrdiff_t>(b) * pitchPixels, pitchPixels,
                                              std::min(kBand, count - b));
}

// The columns of a band by what every pixel of theirs is, runs too narrow
// to copy apart merged into the blended ones beside them; a band like the
// one above lengthens its pieces.
void PieceFinder::band(const Uint32* first, int pitchPixels, int count) {
  for (int x = 0; x < w_; ++x) {
    Kind kind = kBlended;
    for (int r = 0; r < count; ++r) {
      const Uint32 a = first[static_cast<ptrdiff_t>(r) * pitchPixels + x] >> 24;
      const Kind here = a == 0xFF ? kOpaque : a == 0 ? kClear : kBlended;
      if (r == 0) kind = here;
      if (here != kind || here == kBlended) {
        kind = kBlended;
        break;
      }
    }
    columns_[static_cast<size_t>(x)] = kind;
  }
  spans_.clear();
  for (int x = 0; x < w_;) {
    int end = x + 1;
    while (end < w_ && columns_[static_cast<size_t>(end)] == columns_[static_cast<size_t>(x)]) ++end;
    Kind kind = columns_[static_cast<size_t>(x)];
    if (kind != kBlended && end - x < kNarrowest) kind = kBlended;
    if (!spans_.empty() && spans_.back().kind == kind)
      spans_.back().x1 = end;
    else
      spans_.push_back({x, end, kind});
    x = end;
  }
  if (spans_ != last_) {
    emit(y_);
    last_.swap(spans_);
    lastY_ = y_;
  }
  y_ += count;
}

void PieceFinder::emit(int untilY) {
  for (const Span& s : last_)
    if (s.kind != kClear) pieces_.push_back({{s.x0, lastY_, s.x1 - s.x0, untilY - lastY_}, s.kind == kOpaque});
}

bool PieceFinder::finish(std::vector<ArtPiece>& out) {
  emit(y_);
  last_.clear();
  // Worth it only where most of the picture need not be blended.
  long blended = 0;
  for (const ArtPiece& p : pieces_)
    if (!p.opaque) blended += static_cast<long>(p.src.w) * p.src.h;
  const bool worth = pieces_.size() <= kMostPieces && 2 * blended <= static_cast<long>(w_) * y_;
  out.swap(pieces_);
  pieces_.clear();
  return worth;
}

const std::vector<ArtPieces::Piece>* ArtPieces::pieces(SDL_Texture* texture, int w, int h) {
  for (const Known& k : known_)
    if (k.texture == texture) return k.split ? &k.pieces : nullptr;
  Known k{texture, false, {}};
  if (static_cast<long>(w) * h >= kLeast) k.split = find(texture, w, h, k.pieces);
  if (!k.split) k.pieces.clear();
  known_.push_back(std::move(k));
  return known_.back().split ? &known_.back().pieces : nullptr;
}

// The texture is copied unblended, a strip of rows at a time, onto a target
// whose pixels are read back.
bool ArtPieces::find(SDL_Texture* texture, int w, int h, std::vector<Piece>& out) {
  TexturePtr target(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, kStrip));
  if (!target) return false;
  SDL_Texture* const before = SDL_GetRenderTarget(renderer_);
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 alpha = 255;
  SDL_GetTextureBlendMode(texture, &blend);
  SDL_GetTextureAlphaMod(texture, &alpha);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
  SDL_SetTextureAlphaMod(texture, 255);
  bool ok = SDL_SetRenderTarget(renderer_, target.get()) == 0;
  strip_.resize(static_cast<size_t>(w) * kStrip);
  PieceFinder finder(w);
  for (int y = 0; ok && y < h; y += kStrip) {
    const int rows = std::min(kStrip, h - y);
    const SDL_Rect src{0, y, w, rows}, dst{0, 0, w, rows};
    ok = SDL_RenderCopy(renderer_, texture, &src, &dst) == 0 &&
         SDL_RenderReadPixels(renderer_, &dst, SDL_PIXELFORMAT_ARGB8888, strip_.data(), w * 4) == 0;
    if (ok) finder.rows(strip_.data(), w, rows);
  }
  SDL_SetRenderTarget(renderer_, before);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureAlphaMod(texture, alpha);
  return finder.finish(out) && ok;
}

}  // namespace vk::sdl
