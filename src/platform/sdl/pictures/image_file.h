#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vk::sdl {

// A picture as 8-bit RGBA, rows from the top.
struct RgbaImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  const std::uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

// Reads a PNG (or any format SDL_image knows), such as a screenshot, so that
// tests and tools can look at its pixels. False, with `error` naming the file.
bool readImageFile(const std::string& path, RgbaImage& image, std::string& error);

}  // namespace vk::sdl
