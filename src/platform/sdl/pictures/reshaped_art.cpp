#include "platform/sdl/pictures/reshaped_art.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace vk::sdl {

namespace {
// Rows read back from the renderer at a time (see make).
constexpr int kReadRows = 64;
}  // namespace

const ReshapedArt::Turn* ReshapedArt::turn(SDL_Texture* texture, float w, float h, double clockwise,
                                           SDL_RendererFlip flip) {
  return find(texture, w, h, clockwise, flip, false);
}

// A copy asked for in two frames running is made and kept; one asked for
// only once (the wheel while it turns, every frame anew) is left to the caller,
// at no cost beyond the look-up.
const ReshapedArt::Turn* ReshapedArt::find(SDL_Texture* texture, float w, float h, double clockwise,
                                           SDL_RendererFlip flip, bool upright) {
  for (Kept& k : turns_)
    if (k.source == texture && k.w == w && k.h == h && k.clockwise == clockwise && k.flip == flip &&
        k.upright == upright) {
      const bool askedBefore = k.drawn;
      k.drawn = true;
      if (!k.made && !askedBefore) {
        k.made = true;
        k.usable = make(k);
      }
      return k.made && k.usable ? &k.turn : nullptr;
    }
  turns_.push_back({texture, w, h, clockwise, flip, upright, nullptr, {}, true, false, false});
  return nullptr;
}

void ReshapedArt::endFrame() {
  turns_.erase(std::remove_if(turns_.begin(), turns_.end(), [](const Kept& k) { return !k.drawn; }), turns_.end());
  for (Kept& k : turns_) k.drawn = false;
}

std::size_t ReshapedArt::kept() const {
  return static_cast<std::size_t>(std::count_if(turns_.begin(), turns_.end(), [](const Kept& k) { return k.usable; }));
}

// The copy is drawn by the same SDL call as on the screen, onto a clear
// target large enough for any turn, with a whole-pixel corner at (atX, atY):
// the renderer works out the turned box from the size and the angle alone,
// and resamples to the size in whole pixels. Drawn unblended, the target
// takes the reshaped pixels as they are, which the screen's copy would have
// blended.
bool ReshapedArt::make(Kept& k) {
  if (!(k.w >= 1.0f && k.h >= 1.0f && k.w < 16384.0f && k.h < 16384.0f)) return false;
  const int iw = static_cast<int>(k.w), ih = static_cast<int>(k.h);
  // The centre lies a turned corner's reach and two pixels from each edge.
  const int reach = static_cast<int>(std::ceil(std::hypot(k.w, k.h) / 2.0)) + 2;
  const int sideW = 2 * reach + 2, sideH = sideW;
  const int atX = reach + 1 - (iw + 1) / 2, atY = reach + 1 - (ih + 1) / 2;
  TexturePtr target(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sideW, sideH));
  if (!target) return false;
  std::vector<Uint32> pixels;  // the target's, then the copy's: let go once it is made

  SDL_Texture* const before = SDL_GetRenderTarget(renderer_);
  SDL_BlendMode blend = SDL_BLENDMODE_NONE;
  Uint8 alpha = 255;
  SDL_GetTextureBlendMode(k.source, &blend);
  SDL_GetTextureAlphaMod(k.source, &alpha);
  bool ok = SDL_SetRenderTarget(renderer_, target.get()) == 0;
  if (ok) {
    SDL_BlendMode drawBlend = SDL_BLENDMODE_NONE;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawBlendMode(renderer_, &drawBlend);
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(k.source, SDL_BLENDMODE_NONE);
    SDL_SetTextureAlphaMod(k.source, 255);
    const SDL_FRect dst{static_cast<float>(atX), static_cast<float>(atY), k.w, k.h};
    pixels.resize(static_cast<size_t>(sideW) * static_cast<size_t>(sideH));
    ok = (k.upright ? SDL_RenderCopyF(renderer_, k.source, nullptr, &dst)
                    : SDL_RenderCopyExF(renderer_, k.source, nullptr, &dst, k.clockwise, nullptr, k.flip)) == 0;
    // Read a strip of rows at a time: the renderer reads through a buffer of
    // its own as large as what is asked, which for the whole target would
    // double the pixels held (the wheel's is 3.7 MB).
    for (int y = 0; ok && y < sideH; y += kReadRows) {
      const SDL_Rect strip{0, y, sideW, std::min(kReadRows, sideH - y)};
      ok = SDL_RenderReadPixels(renderer_, &strip, SDL_PIXELFORMAT_ARGB8888,
                                &pixels[static_cast<size_t>(y) * static_cast<size_t>(sideW)], sideW * 4) == 0;
    }
    SDL_SetRenderDrawBlendMode(renderer_, drawBlend);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
  }
  SDL_SetRenderTarget(renderer_, before);
  target.reset();  // read: its pixels go before the copy's are made
  SDL_SetTextureBlendMode(k.source, blend);
  SDL_SetTextureAlphaMod(k.source, alpha);
  if (!ok) return false;

  // Cut to the pixels with any ink: the rest would leave the screen as it is.
  int left = sideW, top = sideH, right = 0, bottom = 0;
  for (int y = 0; y < sideH; ++y) {
    const Uint32* row = &pixels[static_cast<size_t>(y) * static_cast<size_t>(sideW)];
    for (int x = 0; x < sideW; ++x)
      if (row[x] >> 24) {
        left = std::min(left, x);
        right = std::max(right, x + 1);
        top = std::min(top, y);
        bottom = std::max(bottom, y + 1);
      }
  }
  if (right <= left) return true;  // nothing shows
  // The inked rows, moved up to lie one after the other: each lands at or
  // before where it was read.
  const int cutW = right - left;
  for (int y = top; y < bottom; ++y)
    std::memmove(&pixels[static_cast<size_t>(y - top) * static_cast<size_t>(cutW)],
                 &pixels[static_cast<size_t>(y) * static_cast<size_t>(sideW) + static_cast<size_t>(left)],
                 static_cast<size_t>(cutW) * sizeof(Uint32));
  k.texture.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, cutW, bottom - top));
  if (!k.texture) return false;
  const Uint32* first = pixels.data();
  if (SDL_UpdateTexture(k.texture.get(), nullptr, first, cutW * 4) != 0) return false;
  SDL_SetTextureBlendMode(k.texture.get(), SDL_BLENDMODE_BLEND);
  k.turn = {k.texture.get(), left - atX, top - atY, right - left, bottom - top, {}};
  if (static_cast<long>(right - left) * (bottom - top) >= ArtPieces::kLeast) {
    PieceFinder finder(right - left);
    finder.rows(first, cutW, bottom - top);
    if (!finder.finish(k.turn.pieces)) k.turn.pieces.clear();
  }
  return true;
}

}  // namespace vk::sdl
