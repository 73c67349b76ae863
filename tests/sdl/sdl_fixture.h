#pragma once

// Small asset folders and pixel helpers for the SDL backend's tests.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/renderer.h"
#include "platform/scene.h"
#include "platform/sdl/pictures/image_file.h"
#include "platform/sdl/sdl_backend.h"
#include "support/temp_dir.h"

namespace vk::sdl::test {

using vk::test::TempDir;
using vk::test::writeFile;

// A sprite object at (x, y) in the world.
inline GameObject& spriteObject(Scene& scene, const std::string& name, SpriteId sprite, float x, float y) {
  GameObject& o = scene.add(name);
  o.transform.x = x;
  o.transform.y = y;
  o.addSprite().sprite = sprite;
  return o;
}

// A 32-bit surface's pixels, row after row without the rows' padding.
inline std::vector<std::uint8_t> surfaceBytes(const SDL_Surface* s) {
  std::vector<std::uint8_t> out(static_cast<size_t>(s->w) * 4 * static_cast<size_t>(s->h));
  for (int y = 0; y < s->h; ++y)
    std::memcpy(&out[static_cast<size_t>(y) * s->w * 4], static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch,
                static_cast<size_t>(s->w) * 4);
  return out;
}

// A square of one colour, `size` SVG units across.
inline std::string squareSvg(const std::string& colour, int size = 10) {
  const std::string s = std::to_string(size);
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + s + "\" height=\"" + s + "\" viewBox=\"0 0 " + s +
         " " + s + "\"><rect width=\"" + s + "\" height=\"" + s + "\" fill=\"" + colour + "\"/></svg>";
}

// A square whose left half is `left` and right half is `right`.
inline std::string halvesSvg(const std::string& left, const std::string& right) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\" viewBox=\"0 0 20 20\">"
         "<rect width=\"10\" height=\"20\" fill=\"" + left + "\"/>"
         "<rect x=\"10\" width=\"10\" height=\"20\" fill=\"" + right + "\"/></svg>";
}

// An asset folder with art/, sound/ and the game's font, and a catalog to fill.
class FixtureAssets {
 public:
  FixtureAssets() {
    std::filesystem::create_directories(dir_.file("art"));
    std::filesystem::create_directories(dir_.file("sound"));
    std::filesystem::create_directories(dir_.file("fonts"));
    const char* assets = std::getenv("VURMAKLINE_ASSET_DIR");
    std::string font = assets ? std::string(assets) + "/fonts/DejaVuSans-Bold.ttf"
                              : "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    std::error_code ec;
    std::filesystem::copy_file(font, dir_.file("fonts/DejaVuSans-Bold.ttf"), ec);
    if (ec) ADD_FAILURE() << "cannot copy the font " << font << ": " << ec.message();
  }

  const std::string& dir() const { return dir_.path(); }
  std::string file(const std::string& name) const { return dir_.file(name); }
  void art(const std::string& name, const std::string& svg) { writeFile(dir_.file("art/" + name), svg); }

  SpriteId sprite(const std::string& slot, const std::string& file, Vec2 size, Vec2 centre = {}) {
    SpriteSpec spec;
    spec.svg.file = file;
    spec.size = size;
    spec.centre = centre;
    return catalog.addSprite(slot, spec);
  }
  PictureId picture(const std::string& slot, const std::string& file, Vec2 referenceSize) {
    PictureSpec spec;
    spec.svg.file = file;
    spec.referenceSize = referenceSize;
    return catalog.addPicture(slot, spec);
  }

  AssetCatalog catalog;

 private:
  TempDir dir_;
};

// An offscreen renderer of the fixture's assets; a failure is reported.
inline std::unique_ptr<Renderer> offscreen(int w, int h, const FixtureAssets& assets) {
  std::string error;
  auto r = createOffscreenRenderer(w, h, assets.catalog, assets.dir(), error);
  EXPECT_TRUE(r) << error;
  return r;
}

// The scene drawn by `renderer`, through its screenshot and back from the PNG.
inline RgbaImage shoot(Renderer& renderer, const Scene& scene, const std::string& path) {
  std::string error;
  RgbaImage image;
  EXPECT_TRUE(renderer.screenshot(scene, path, error)) << error;
  EXPECT_TRUE(readImageFile(path, image, error)) << error;
  return image;
}

struct Rgb {
  int r, g, b;
};
inline Rgb rgbAt(const RgbaImage& image, int x, int y) {
  const std::uint8_t* p = image.at(x, y);
  return {p[0], p[1], p[2]};
}
inline bool isRed(Rgb c) { return c.r > 200 && c.g < 60 && c.b < 60; }
inline bool isBlue(Rgb c) { return c.r < 60 && c.g < 60 && c.b > 200; }
inline bool near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The smallest box holding every pixel that passes; right and bottom are one
// past the last, y counts from the top. Empty when none passes.
struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool empty() const { return right <= left || bottom <= top; }
};
inline Box boundsWhere(const RgbaImage& image, const std::function<bool(Rgb)>& pass) {
  Box b{image.width, image.height, 0, 0};
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x)
      if (pass(rgbAt(image, x, y))) {
        b.left = std::min(b.left, x);
        b.top = std::min(b.top, y);
        b.right = std::max(b.right, x + 1);
        b.bottom = std::max(b.bottom, y + 1);
      }
  return b;
}
inline std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "[" << b.left << ", " << b.top << " .. " << b.right << ", " << b.bottom << ")";
}

}  // namespace vk::sdl::test
