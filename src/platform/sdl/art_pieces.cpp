#include "platform/sdl/art_pieces.h"

#include <algorithm>

namespace vk::sdl {
namespace {

constexpr int kBand = 16;       // rows looked at together
constexpr int kStrip = 4 * kBand;  // rows read back at a time
constexpr int kNarrowest = 16;  // a narrower opaque or clear run is blended with its neighbours
constexpr size_t kMostPieces = 512;

enum Kind : unsigned char { kOpaque, kClear, kBlended };

struct Span {
  int x0, x1;
  Kind kind;
  bool operator==(const Span& o) const { return x0 == o.x0 && x1 == o.x1 && kind == o.kind; }
};

// The columns of a band by what every pixel of theirs is, runs too narrow
// to copy apart merged into the blended ones beside them.
void spansOf(const std::vector<Kind>& columns, std::vector<Span>& out) {
  out.clear();
  const int w = static_cast<int>(columns.size());
  for (int x = 0; x < w;) {
    int end = x + 1;
    while (end < w && columns[static_cast<size_t>(end)] == columns[static_cast<size_t>(x)]) ++end;
    Kind kind = columns[static_cast<size_t>(x)];
    if (kind != kBlended && end - x < kNarrowest) kind = kBlended;
    if (!out.empty() && out.back().kind == kind)
      out.back().x1 = end;
    else
      out.push_back({x, end, kind});
    x = end;
  }
}

}  // namespace

const std::vector<ArtPieces::Piece>* ArtPieces::pieces(SDL_Texture* texture, int w, int h) {
  for (const Known& k : known_)
    if (k.texture == texture) return k.split ? &k.pieces : nullptr;
  Known k{texture, false, {}};
  if (static_cast<long>(w) * h >= kLeast) k.split = find(texture, w, h, k.pieces);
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

  std::vector<Kind> columns(static_cast<size_t>(w));
  std::vector<Span> spans, last;
  int lastY = 0;
  auto emit = [&](int untilY) {
    for (const Span& s : last)
      if (s.kind != kClear) out.push_back({{s.x0, lastY, s.x1 - s.x0, untilY - lastY}, s.kind == kOpaque});
  };
  for (int y = 0; ok && y < h; y += kStrip) {
    const int rows = std::min(kStrip, h - y);
    const SDL_Rect src{0, y, w, rows}, dst{0, 0, w, rows};
    ok = SDL_RenderCopy(renderer_, texture, &src, &dst) == 0 &&
         SDL_RenderReadPixels(renderer_, &dst, SDL_PIXELFORMAT_ARGB8888, strip_.data(), w * 4) == 0;
    for (int b = 0; ok && b < rows; b += kBand) {
      const int bandRows = std::min(kBand, rows - b);
      for (int x = 0; x < w; ++x) {
        Kind kind = kBlended;
        for (int r = 0; r < bandRows; ++r) {
          const Uint32 a = strip_[static_cast<size_t>(b + r) * static_cast<size_t>(w) + static_cast<size_t>(x)] >> 24;
          const Kind here = a == 0xFF ? kOpaque : a == 0 ? kClear : kBlended;
          if (r == 0) kind = here;
          if (here != kind || here == kBlended) {
            kind = kBlended;
            break;
          }
        }
        columns[static_cast<size_t>(x)] = kind;
      }
      spansOf(columns, spans);
      if (spans != last) {
        emit(y + b);
        last.swap(spans);
        lastY = y + b;
      }
    }
  }
  emit(h);
  SDL_SetRenderTarget(renderer_, before);
  SDL_SetTextureBlendMode(texture, blend);
  SDL_SetTextureAlphaMod(texture, alpha);
  // Worth it only where most of the picture need not be blended.
  long plain = 0;
  for (const Piece& p : out)
    if (p.opaque) plain += static_cast<long>(p.src.w) * p.src.h;
  long clear = static_cast<long>(w) * h;
  for (const Piece& p : out) clear -= static_cast<long>(p.src.w) * p.src.h;
  return ok && out.size() <= kMostPieces && 2 * (plain + clear) >= static_cast<long>(w) * h;
}

}  // namespace vk::sdl
