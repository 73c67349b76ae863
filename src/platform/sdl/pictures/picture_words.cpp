#include "platform/sdl/pictures/picture_words.h"

#include <algorithm>
#include <cmath>

namespace vk::sdl {
namespace {

// Red and blue trade places, for a raster in RGBA byte order.
void swapRedAndBlue(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < s->w; ++x)
      row[x] = (row[x] & 0xFF00FF00u) | ((row[x] & 0x00FF0000u) >> 16) | ((row[x] & 0x000000FFu) << 16);
  }
}

void drawWords(SDL_Surface* raster, Uint32 format, const PictureWords& words, Vec2 toScreen, Vec2 toRaster,
               LabelText& text) {
  TextLabel label;
  label.text = words.text;
  label.fontSize = static_cast<int>(words.fontSize * std::min(toScreen.x, toScreen.y));
  label.colour = words.colour;
  label.outlineColour = words.outlineColour;
  label.outline = words.outline;
  SurfacePtr block = text.render(label);
  if (!block) return;
  const SDL_Rect ink = inkedBounds(block.get());
  if (ink.w == 0) return;

  // The box and the inked words in raster pixels.
  const float boxX = words.box.x * toScreen.x * toRaster.x, boxY = words.box.y * toScreen.y * toRaster.y;
  const float boxW = words.box.w * toScreen.x * toRaster.x, boxH = words.box.h * toScreen.y * toRaster.y;
  const float w = static_cast<float>(ink.w) * toRaster.x, h = static_cast<float>(ink.h) * toRaster.y;
  const float fit = std::min({1.0f, boxW / w, boxH / h});
  auto pixels = [](float v) { return std::max(1, static_cast<int>(std::lround(v))); };
  SDL_Rect to{0, 0, pixels(w * fit), pixels(h * fit)};

  SurfacePtr shaped(SDL_CreateRGBSurfaceWithFormat(0, to.w, to.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!shaped) return;
  SDL_Rect from = ink;
  if (to.w == ink.w && to.h == ink.h) {
    SDL_SetSurfaceBlendMode(block.get(), SDL_BLENDMODE_NONE);
    SDL_BlitSurface(block.get(), &from, shaped.get(), nullptr);
  } else if (SDL_SoftStretchLinear(block.get(), &from, shaped.get(), &to) != 0) {
    return;
  }
  if (format == SDL_PIXELFORMAT_ABGR8888) swapRedAndBlue(shaped.get());
  blendOver(raster, shaped.get(), static_cast<int>(std::lround(boxX + (boxW - to.w) / 2)),
            static_cast<int>(std::lround(boxY + (boxH - to.h) / 2)));
}

}  // namespace

void drawPictureWords(SDL_Surface* raster, Uint32 format, const PictureSpec& spec, int boxW, int boxH,
                      LabelText& text) {
  if (spec.referenceSize.x <= 0 || spec.referenceSize.y <= 0 || boxW <= 0 || boxH <= 0) return;
  const Vec2 toScreen{boxW / spec.referenceSize.x, boxH / spec.referenceSize.y};
  const Vec2 toRaster{static_cast<float>(raster->w) / boxW, static_cast<float>(raster->h) / boxH};
  for (const PictureWords& words : spec.words) drawWords(raster, format, words, toScreen, toRaster, text);
}

}  // namespace vk::sdl
