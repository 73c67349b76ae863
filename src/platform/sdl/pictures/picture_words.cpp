#include "platform/sdl/pictures/picture_words.h"

#include "platform/text_layout.h"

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

void drawWords(SDL_Surface* raster, Uint32 format, const PlacedWords& placed, LabelText& text) {
  TextLabel label;
  label.text = placed.words.text;
  label.fontSize = placed.size.size;
  label.colour = placed.words.colour;
  label.outlineColour = placed.words.outlineColour;
  label.outline = placed.words.outline;
  SurfacePtr block = text.render(label);
  if (!block) return;
  const SDL_Rect ink = inkedBounds(block.get());
  if (ink.w == 0) return;
  const BlockRect fitted = fitWords(placed, {ink.x, ink.y, ink.w, ink.h});
  SDL_Rect to{0, 0, fitted.w, fitted.h};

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
  blendOver(raster, shaped.get(), fitted.x, fitted.y);
}

}  // namespace

void drawPictureWords(SDL_Surface* raster, Uint32 format, const PictureSpec& spec, int boxW, int boxH,
                      LabelText& text) {
  for (const PlacedWords& placed : placePictureWords(spec, boxW, boxH, raster->w, raster->h))
    drawWords(raster, format, placed, text);
}

}  // namespace vk::sdl
