#pragma once

#include <string>

#include "platform/asset_catalog.h"
#include "platform/sdl/pictures/sdl_handles.h"

namespace vk::sdl {

// One SVG picture rasterised to fit a box of `w` x `h` pixels (keeping its
// aspect ratio, as IMG_LoadSizedSVG_RW does). The pixels are in the order
// `format` names, SDL_PIXELFORMAT_ARGB8888 or SDL_PIXELFORMAT_ABGR8888,
// whatever the surface's own format says, ready for a texture of that format.
// On failure there is no surface and `error` names the file.
struct Raster {
  std::string path;
  SurfacePtr surface;
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  bool opaque = false;  // every pixel fully opaque
  std::string error;
};

// `format`: the order the pixels are wanted in (ARGB8888 or ABGR8888).
Raster rasteriseSvg(const SvgRecipe& recipe, const std::string& artDir, int w, int h,
                    Uint32 format = SDL_PIXELFORMAT_ARGB8888);
// Brings a raster a pixel or so off its box to exactly w x h (its opacity
// with it); false, with SDL's error, when it cannot.
bool bringToSize(Raster& raster, int w, int h);

// The same for SVG text already built from its recipe; `path` names it in errors.
Raster rasteriseSvgText(const std::string& svg, const std::string& path, int w, int h,
                        Uint32 format = SDL_PIXELFORMAT_ARGB8888);

}  // namespace vk::sdl
