// Turned, mirrored and resized art kept as the renderer made it once: copied
// blended at its place it draws exactly the pixels SDL's own turned or resized
// copy draws, over any background, at any opacity, also partly off the
// screen; each is made once it is asked for in two frames running, kept
// while it is asked for, and dropped after a frame without it.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/sdl/pictures/sdl_handles.h"
#include "platform/sdl/pictures/reshaped_art.h"
#include "sdl_fixture.h"

namespace vk::sdl::test {
namespace {

constexpr int kW = 480, kH = 800;

// A soft-edged disc over a pattern of colours, with every alpha from 0 up.
TexturePtr softTexture(SDL_Renderer* r, int w, int h) {
  std::vector<Uint32> px(static_cast<size_t>(w) * static_cast<size_t>(h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const double dx = (x + 0.5) / w - 0.5, dy = (y + 0.5) / h - 0.5;
      const double d = std::sqrt(dx * dx + dy * dy) * 2.0;
      const Uint32 a = d >= 1.0 ? 0 : static_cast<Uint32>(std::lround(255 * std::min(1.0, (1.0 - d) * 3.0)));
      const Uint32 red = static_cast<Uint32>(x * 255 / w), green = static_cast<Uint32>(y * 255 / h);
      const Uint32 blue = static_cast<Uint32>(((x / 7 + y / 5) % 2) * 200 + 30);
      px[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)] =
          (a << 24) | (red << 16) | (green << 8) | blue;
    }
  TexturePtr t(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h));
  SDL_UpdateTexture(t.get(), nullptr, px.data(), w * 4);
  SDL_SetTextureScaleMode(t.get(), SDL_ScaleModeLinear);
  return t;
}

// Stripes of colour, so that blending shows.
void background(SDL_Renderer* r) {
  SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
  for (int y = 0; y < kH; y += 20) {
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(y % 256), static_cast<Uint8>(255 - y % 256), 90, 255);
    const SDL_Rect band{0, y, kW, 20};
    SDL_RenderFillRect(r, &band);
  }
}

struct Case {
  const char* what;
  int texW, texH;
  SDL_FRect dst;
  double clockwise;
  SDL_RendererFlip flip;
  Uint8 alpha;
  bool upright = false;  // resized, drawn by SDL_RenderCopyF
};

TEST(ReshapedArt, DrawsTheSamePixelsAsTheRenderersOwnCopy) {
  const Case cases[] = {
      {"a tree's turn", 90, 90, {100, 120, 90, 90}, -4476, SDL_FLIP_NONE, 255},
      {"a car's heading", 47, 108, {200, 300, 47, 108}, 5, SDL_FLIP_NONE, 255},
      {"the other way", 47, 108, {200, 300, 47, 108}, -6, SDL_FLIP_NONE, 255},
      {"a wheel half below the screen", 281, 281, {99, 660, 281, 281}, -2.61, SDL_FLIP_NONE, 255},
      {"off the left edge", 90, 90, {-40, 500, 90, 90}, 33, SDL_FLIP_NONE, 255},
      {"fractional and above the top", 60, 40, {35.6f, -20.3f, 61.4f, 40.2f}, -71.5, SDL_FLIP_NONE, 255},
      {"negative fractions", 60, 40, {-12.7f, 400.5f, 60, 40}, 12, SDL_FLIP_NONE, 255},
      {"faded", 90, 90, {150, 150, 90, 90}, 140, SDL_FLIP_NONE, 110},
      {"a quarter turn", 47, 108, {300, 500, 47, 108}, 90, SDL_FLIP_NONE, 255},
      {"a half turn", 47, 108, {300, 500, 47, 108}, 180, SDL_FLIP_NONE, 255},
      {"mirrored sideways", 60, 40, {20, 20, 60, 40}, 0, SDL_FLIP_HORIZONTAL, 255},
      {"mirrored upside down", 60, 40, {20, 20, 60, 40}, 0, SDL_FLIP_VERTICAL, 200},
      {"turned and mirrored", 90, 90, {300, 40, 90, 90}, 45, SDL_FLIP_HORIZONTAL, 255},
      {"drawn larger than its raster", 60, 40, {250, 650, 90, 60}, 20, SDL_FLIP_NONE, 255},
      {"a young smoke puff", 144, 144, {356.5f, 303.9f, 43.8f, 43.8f}, 0, SDL_FLIP_NONE, 110, true},
      {"an old smoke puff", 144, 144, {323.6f, 604.6f, 87.0f, 87.0f}, 0, SDL_FLIP_NONE, 59, true},
      {"grown past its raster", 60, 40, {100.2f, 200.7f, 133.3f, 88.9f}, 0, SDL_FLIP_NONE, 255, true},
      {"resized across the bottom edge", 144, 144, {300.5f, 760.2f, 70.4f, 70.4f}, 0, SDL_FLIP_NONE, 200, true},
      {"resized across the left edge", 144, 144, {-30.5f, 100.2f, 70.4f, 70.4f}, 0, SDL_FLIP_NONE, 255, true},
  };
  SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_TRUE(screen);
  RendererPtr r(SDL_CreateSoftwareRenderer(screen.get()));
  ASSERT_TRUE(r);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TexturePtr texture = softTexture(r.get(), c.texW, c.texH);
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture.get(), c.alpha);

    background(r.get());
    if (c.upright)
      SDL_RenderCopyF(r.get(), texture.get(), nullptr, &c.dst);
    else
      SDL_RenderCopyExF(r.get(), texture.get(), nullptr, &c.dst, c.clockwise, nullptr, c.flip);
    SDL_RenderFlush(r.get());
    const std::vector<std::uint8_t> expected = surfaceBytes(screen.get());

    ReshapedArt turned(r.get());
    for (int frame = 0; frame < 3; ++frame) {  // drawn as it is, then made, then kept
      SCOPED_TRACE("frame " + std::to_string(frame));
      background(r.get());
      const ReshapedArt::Turn* t = c.upright ? turned.resized(texture.get(), c.dst.w, c.dst.h)
                                             : turned.turn(texture.get(), c.dst.w, c.dst.h, c.clockwise, c.flip);
      if (frame == 0) {
        ASSERT_EQ(t, nullptr);
        if (c.upright)
          SDL_RenderCopyF(r.get(), texture.get(), nullptr, &c.dst);
        else
          SDL_RenderCopyExF(r.get(), texture.get(), nullptr, &c.dst, c.clockwise, nullptr, c.flip);
      } else {
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->texture, nullptr);
        SDL_SetTextureAlphaMod(t->texture, c.alpha);
        SDL_SetTextureBlendMode(t->texture, SDL_BLENDMODE_BLEND);
        const SDL_Rect at{static_cast<int>(c.dst.x) + t->dx, static_cast<int>(c.dst.y) + t->dy, t->w, t->h};
        SDL_RenderCopy(r.get(), t->texture, nullptr, &at);
      }
      SDL_RenderFlush(r.get());
      turned.endFrame();
      EXPECT_EQ(turned.kept(), frame == 0 ? 0u : 1u);
      EXPECT_TRUE(surfaceBytes(screen.get()) == expected);
      // The source texture's own modes are as they were.
      SDL_BlendMode blend = SDL_BLENDMODE_NONE;
      Uint8 alpha = 0;
      SDL_GetTextureBlendMode(texture.get(), &blend);
      SDL_GetTextureAlphaMod(texture.get(), &alpha);
      EXPECT_EQ(blend, SDL_BLENDMODE_BLEND);
      EXPECT_EQ(alpha, c.alpha);
    }
  }
}

TEST(ReshapedArt, KeepsWhatTwoFramesRunningAskForWhileAskedForAndDropsTheRest) {
  SurfacePtr screen(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr r(SDL_CreateSoftwareRenderer(screen.get()));
  ASSERT_TRUE(r);
  TexturePtr a = softTexture(r.get(), 40, 60), b = softTexture(r.get(), 40, 60);
  ReshapedArt turned(r.get());
  struct Step {
    SDL_Texture* texture;
    double clockwise;
    SDL_RendererFlip flip;
    float w;
  };
  // Each differs from the first by one thing: texture, angle, flip, size.
  const Step steps[] = {{a.get(), 10, SDL_FLIP_NONE, 40},
                        {b.get(), 10, SDL_FLIP_NONE, 40},
                        {a.get(), 10.5, SDL_FLIP_NONE, 40},
                        {a.get(), 10, SDL_FLIP_HORIZONTAL, 40},
                        {a.get(), 10, SDL_FLIP_NONE, 41}};
  auto ask = [&](const Step& s) { return turned.turn(s.texture, s.w, 60, s.clockwise, s.flip); };

  // Frame 1: nothing is kept yet, and asking twice in a frame makes nothing.
  for (const Step& s : steps) EXPECT_EQ(ask(s), nullptr);
  EXPECT_EQ(ask(steps[0]), nullptr);
  EXPECT_EQ(turned.resized(a.get(), 50.2f, 70.9f), nullptr);
  turned.endFrame();
  EXPECT_EQ(turned.kept(), 0u);

  // Frame 2: each asked for again is made, one apiece; resized, the size
  // counts in whole pixels.
  std::vector<const ReshapedArt::Turn*> made;
  for (const Step& s : steps) made.push_back(ask(s));
  for (size_t i = 0; i < made.size(); ++i) {
    ASSERT_NE(made[i], nullptr) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_NE(made[i]->texture, made[j]->texture) << i << " " << j;
  }
  const ReshapedArt::Turn* grown = turned.resized(a.get(), 50.7f, 70.1f);
  ASSERT_NE(grown, nullptr);
  EXPECT_EQ(turned.resized(a.get(), 51.0f, 70.1f), nullptr);  // another whole-pixel size, new
  EXPECT_EQ(turned.kept(), std::size(steps) + 1);
  turned.endFrame();
  EXPECT_EQ(turned.kept(), std::size(steps) + 1);

  // Frame 3 asks for the first two and the grown one only: they are kept,
  // the rest go at its end.
  EXPECT_EQ(ask(steps[0])->texture, made[0]->texture);
  EXPECT_EQ(ask(steps[1])->texture, made[1]->texture);
  EXPECT_EQ(turned.resized(a.get(), 50.0f, 70.0f)->texture, grown->texture);
  turned.endFrame();
  EXPECT_EQ(turned.kept(), 3u);

  // A copy asked for again after a frame without it starts anew.
  EXPECT_EQ(ask(steps[2]), nullptr);
  turned.endFrame();
  EXPECT_EQ(turned.kept(), 0u);
}

}  // namespace
}  // namespace vk::sdl::test
