#include "platform/sdl/svg_raster.h"

#include <SDL_image.h>

#include "platform/svg_recipe.h"

namespace vk::sdl {
namespace {

// nanosvg gives RGBA bytes (ABGR8888); the screen is ARGB8888, and the
// software renderer blends same-order pixels several times faster. The
// swap is done in place so that no second copy of a screen-sized picture is
// ever held.
bool toArgbOrder(SurfacePtr& surface, bool& opaque) {
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!surface) return false;
  }
  const bool swap = surface->format->format == SDL_PIXELFORMAT_ABGR8888;
  opaque = true;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x) {
      Uint32 p = row[x];
      if (swap) p = (p & 0xFF00FF00u) | ((p & 0x00FF0000u) >> 16) | ((p & 0x000000FFu) << 16);
      row[x] = p;
      if ((p >> 24) != 0xFF) opaque = false;
    }
  }
  return true;
}

}  // namespace

Raster rasteriseSvg(const SvgRecipe& recipe, const std::string& artDir, int w, int h) {
  Raster r;
  r.path = artDir + "/" + recipe.file;
  std::string svg;
  if (!buildSvg(recipe, artDir, svg, r.error)) return r;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SurfacePtr surface(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr);
  if (rw) SDL_RWclose(rw);
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    r.error = r.path + " cannot be rasterised: " + IMG_GetError();
    return r;
  }
  if (!toArgbOrder(surface, r.opaque)) {
    r.error = r.path + " cannot be converted: " + SDL_GetError();
    return r;
  }
  r.surface = std::move(surface);
  return r;
}

}  // namespace vk::sdl
