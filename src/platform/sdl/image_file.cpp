/*
 * Loads an image file into a tightly packed RGBA byte array, reporting failure through `error`.
 */
#include "platform/sdl/image_file.h"

#include <SDL_image.h>

#include <cstring>

#include "platform/regular_file.h"
#include "platform/sdl/sdl_handles.h"

namespace vk::sdl {

bool readImageFile(const std::string& path, RgbaImage& image, std::string& error) {
  if (!isRegularFileWithin(path, kMaxAssetBytes, error)) return false;
  SurfacePtr loaded(IMG_Load(path.c_str()));
  if (!loaded) {
    error = "cannot read " + path + ": " + IMG_GetError();
    return false;
  }
  // RGBA32 means the bytes lie in R, G, B, A order on any byte order of machine.
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!rgba) {
    error = "cannot convert " + path + ": " + SDL_GetError();
    return false;
  }
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<size_t>(rgba->w) * rgba->h * 4);
  // Surface rows may be padded to `pitch` bytes, so each row is copied alone: 3 pixels take 12
  // bytes however long the pitch is.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(&image.rgba[static_cast<size_t>(y) * rgba->w * 4],
                static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
  return true;
}

}  // namespace vk::sdl
