#include "platform/sdl/pictures/svg_raster.h"

#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <sstream>

#include "platform/svg_recipe.h"

namespace vk::sdl {
namespace {

// nanosvg gives RGBA bytes (ABGR8888), which GL and GLES take as they are;
// the software renderer's screen is ARGB8888, and it blends same-order pixels
// several times faster. The swap is done in place so that no second copy of a
// screen-sized picture is ever held.
bool isOpaque(const SDL_Surface& s) {
  for (int y = 0; y < s.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + y * s.pitch);
    for (int x = 0; x < s.w; ++x)
      if ((row[x] >> 24) != 0xFF) return false;
  }
  return true;
}

bool toOrder(SurfacePtr& surface, Uint32 wanted, bool& opaque) {
  const Uint32 format = surface->format->format;
  if (format != SDL_PIXELFORMAT_ARGB8888 && format != SDL_PIXELFORMAT_ABGR8888) {
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), wanted, 0));
    if (!surface) return false;
  }
  const bool swap = surface->format->format != wanted;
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

// A length of the root element's width or height attribute in an absolute
// unit (a percentage depends on a viewport the picture does not have).
bool positiveLength(const std::string& text) {
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  const std::string unit = end;
  static const char* const kUnits[] = {"", "px", "pt", "pc", "mm", "cm", "in", "em", "ex"};
  return end != text.c_str() && v > 0.0 && std::isfinite(v) &&
         std::any_of(std::begin(kUnits), std::end(kUnits), [&](const char* u) { return unit == u; });
}

// The value of attribute `name` in the start tag `tag`, or empty.
std::string attribute(const std::string& tag, const std::string& name) {
  for (size_t at = tag.find(name); at != std::string::npos; at = tag.find(name, at + 1)) {
    const bool starts = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
    if (!starts || eq == std::string::npos || tag[eq] != '=') continue;
    const size_t open = tag.find_first_not_of(" \t\r\n", eq + 1);
    if (open == std::string::npos || (tag[open] != '"' && tag[open] != '\'')) continue;
    const size_t close = tag.find(tag[open], open + 1);
    if (close != std::string::npos) return tag.substr(open + 1, close - open - 1);
  }
  return {};
}

// Whether the picture says its size: the root svg element has a positive
// width and height, each given as a length or by the viewBox. SDL_image 2.6
// never frees a parsed picture that comes out without a size (it returns
// "Couldn't parse SVG image" and loses it), so such a picture is refused
// before it is handed over.
bool saysItsSize(const std::string& svg) {
  size_t at = svg.find("<svg");
  while (at != std::string::npos && at + 4 < svg.size() && !std::isspace(static_cast<unsigned char>(svg[at + 4])) &&
         svg[at + 4] != '>')
    at = svg.find("<svg", at + 1);
  if (at == std::string::npos) return false;
  const size_t end = svg.find('>', at);
  if (end == std::string::npos) return false;
  const std::string tag = svg.substr(at, end - at);
  std::string viewBox = attribute(tag, "viewBox");
  std::replace(viewBox.begin(), viewBox.end(), ',', ' ');
  std::istringstream view(viewBox);
  double x = 0, y = 0, w = 0, h = 0;
  const bool boxOk = static_cast<bool>(view >> x >> y >> w >> h) && w > 0.0 && h > 0.0;
  return (positiveLength(attribute(tag, "width")) || boxOk) && (positiveLength(attribute(tag, "height")) || boxOk);
}

}  // namespace

Raster rasteriseSvg(const SvgRecipe& recipe, const std::string& artDir, int w, int h, Uint32 format) {
  std::string svg, error;
  if (!buildSvg(recipe, artDir, svg, error)) {
    Raster r;
    r.path = artDir + "/" + recipe.file;
    r.error = error;
    return r;
  }
  return rasteriseSvgText(svg, artDir + "/" + recipe.file, w, h, format);
}

Raster rasteriseSvgText(const std::string& svg, const std::string& path, int w, int h, Uint32 format) {
  Raster r;
  r.path = path;
  r.format = format == SDL_PIXELFORMAT_ABGR8888 ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
  if (!saysItsSize(svg)) {
    r.error = r.path + " cannot be rasterised: its svg element gives no width and height";
    return r;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SurfacePtr surface(rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr);
  if (rw) SDL_RWclose(rw);
  if (!surface || surface->w <= 0 || surface->h <= 0) {
    r.error = r.path + " cannot be rasterised: " + IMG_GetError();
    return r;
  }
  if (!toOrder(surface, r.format, r.opaque)) {
    r.error = r.path + " cannot be converted: " + SDL_GetError();
    return r;
  }
  r.surface = std::move(surface);
  return r;
}

bool bringToSize(Raster& raster, int w, int h) {
  SurfacePtr& surface = raster.surface;
  if (surface->w == w && surface->h == h) return true;
  // SDL_image rounds a size that comes out a hair over a whole number up
  // (800 x 1.2 is 960.00003): that last row or column is empty, and
  // stretching it in would fade the picture's edge. It is cut off first.
  const SDL_Surface& s = *surface;
  const auto alpha = [&](int x, int y) {
    Uint32 p;
    std::memcpy(&p, static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 4, 4);
    return p >> 24;
  };
  const auto emptyRow = [&](int y) {
    for (int x = 0; x < s.w; ++x)
      if (alpha(x, y) > 2) return false;
    return true;
  };
  const auto emptyColumn = [&](int x) {
    for (int y = 0; y < s.h; ++y)
      if (alpha(x, y) > 2) return false;
    return true;
  };
  SDL_Rect from{0, 0, s.w, s.h};
  if (s.h != h && s.h > 1 && emptyRow(s.h - 1)) --from.h;
  if (s.w != w && s.w > 1 && emptyColumn(s.w - 1)) --from.w;
  // The same format as the raster's, and the stretch works channel by
  // channel: the pixels keep their order whatever the format says.
  SurfacePtr sized(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface->format->format));
  if (!sized) return false;
  if (from.w == w && from.h == h) {
    SDL_SetSurfaceBlendMode(surface.get(), SDL_BLENDMODE_NONE);
    if (SDL_BlitSurface(surface.get(), &from, sized.get(), nullptr) != 0) return false;
  } else if (SDL_SoftStretchLinear(surface.get(), &from, sized.get(), nullptr) != 0) {
    return false;
  }
  surface = std::move(sized);
  raster.opaque = isOpaque(*surface);  // the empty row cut off may have been all that was clear
  return true;
}

}  // namespace vk::sdl
