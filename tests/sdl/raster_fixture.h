#pragma once

// Rasters made by hand, pixel look-ups and waiting for the rasterising
// threads, for the tests of the picture cache and the raster pool.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

#include "platform/sdl/pictures/sdl_handles.h"

namespace vk::sdl::test {

// An ARGB8888 surface whose every pixel differs from its neighbours (and from
// another seed's), fully opaque or with alpha running through every value.
// `padding` extra bytes end each row, as a surface cut out of a larger one has.
struct PatternSurface {
  std::vector<std::uint32_t> memory;
  SurfacePtr surface;
};
inline PatternSurface patternSurface(int w, int h, std::uint32_t seed, bool opaque, int padding = 0) {
  PatternSurface p;
  const int pitchWords = w + (padding + 3) / 4;
  p.memory.assign(static_cast<size_t>(pitchWords) * h, 0xDEADBEEFu);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t v = (seed * 2654435761u) ^ (static_cast<std::uint32_t>(x) * 73856093u) ^
                        (static_cast<std::uint32_t>(y) * 19349663u);
      v = opaque ? (v | 0xFF000000u) : ((v & 0x00FFFFFFu) | (static_cast<std::uint32_t>((x * 7 + y * 13) & 0xFF) << 24));
      p.memory[static_cast<size_t>(y) * pitchWords + x] = v;
    }
  p.surface.reset(SDL_CreateRGBSurfaceWithFormatFrom(p.memory.data(), w, h, 32, pitchWords * 4,
                                                     SDL_PIXELFORMAT_ARGB8888));
  return p;
}

// The pixels of a 32-bit surface row by row, without the ends of its rows.
inline std::vector<std::uint32_t> pixelsOf(const SDL_Surface& s) {
  std::vector<std::uint32_t> out(static_cast<size_t>(s.w) * s.h);
  for (int y = 0; y < s.h; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * s.w], static_cast<const unsigned char*>(s.pixels) + static_cast<size_t>(y) * s.pitch,
                static_cast<size_t>(s.w) * 4u);
  return out;
}

// The colour of a raster's pixel, its bytes read in ARGB8888 order.
struct Argb {
  int a, r, g, b;
};
inline Argb argbAt(const SDL_Surface& s, int x, int y) {
  std::uint32_t v;
  std::memcpy(&v, static_cast<const unsigned char*>(s.pixels) + static_cast<size_t>(y) * s.pitch + x * 4, 4);
  return {int(v >> 24), int((v >> 16) & 0xFF), int((v >> 8) & 0xFF), int(v & 0xFF)};
}
inline bool sameColour(Argb got, int r, int g, int b) {
  return got.a == 255 && std::abs(got.r - r) <= 2 && std::abs(got.g - g) <= 2 && std::abs(got.b - b) <= 2;
}

// Waits for the rasterising threads to bring `done` about. The limit is a
// watchdog against a pool that never gets there, far above what any machine
// needs; it measures nothing.
inline bool eventually(const std::function<bool()>& done) {
  const auto giveUpAt = std::chrono::steady_clock::now() + std::chrono::minutes(2);
  while (!done()) {
    if (std::chrono::steady_clock::now() > giveUpAt) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

}  // namespace vk::sdl::test
