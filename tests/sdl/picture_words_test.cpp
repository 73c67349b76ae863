// Words drawn into a picture with the game's font when it is rasterised.

#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/pictures/label_text.h"
#include "platform/sdl/pictures/picture_words.h"
#include "platform/sdl/pictures/svg_raster.h"
#include "sdl_fixture.h"

namespace vk::sdl::test {
namespace {

bool isWhite(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// A green plate of 400 x 170 with `text` in a box of 300 x 90 at (50, 40).
struct Plate {
  PictureWords words;
  Box drawn;  // where the picture lies on the screen, y from the top
  Box ink;    // the white of the words
};

Plate drawPlate(int w, int h, const std::string& text, float fontSize = 40) {
  FixtureAssets assets;
  assets.art("plate.svg",
             "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"170\" viewBox=\"0 0 400 170\">"
             "<rect width=\"400\" height=\"170\" fill=\"#1f8a3b\"/></svg>");
  Plate p;
  p.words.text = text;
  p.words.box = {50, 40, 300, 90};
  p.words.fontSize = fontSize;
  p.words.outline = 0;
  PictureSpec spec{{"plate.svg", {}}, {400, 170}, {p.words}};
  const PictureId id = assets.catalog.addPicture("Plate", spec);
  auto renderer = offscreen(w, h, assets);
  if (!renderer) return p;
  Scene scene;
  ScreenImage& image = scene.add("Plate").addImage();
  image.picture = id;
  const float kw = w / 480.0f, kh = h / 800.0f;
  image.rect = {-200 * kw, -85 * kh, 400 * kw, 170 * kh};
  const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
  p.drawn = boundsWhere(shot, [](Rgb c) { return c.g > 100 && c.r < 80; });
  p.ink = boundsWhere(shot, isWhite);
  return p;
}

float width(const Box& b) { return static_cast<float>(b.right - b.left); }
float height(const Box& b) { return static_cast<float>(b.bottom - b.top); }

// The words sit in the middle of their box, sized for the screen's smaller
// scale, and keep their shape where the screen's aspect stretches the
// picture (3 up for 2.25 across on 1080 x 2400).
TEST(PictureWords, CentredInTheirBoxAndUnstretchedOnAnyScreen) {
  const Plate reference = drawPlate(480, 800, "HH");
  ASSERT_FALSE(reference.ink.empty());
  for (const auto& [w, h] : {std::pair{480, 800}, std::pair{1080, 2400}, std::pair{960, 1600}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const Plate p = drawPlate(w, h, "HH");
    ASSERT_FALSE(p.ink.empty());
    const float sx = width(p.drawn) / 400, sy = height(p.drawn) / 170;
    const float boxCentreX = p.drawn.left + 200 * sx, boxCentreY = p.drawn.top + 85 * sy;
    EXPECT_NEAR((p.ink.left + p.ink.right) / 2.0f, boxCentreX, 2.0f);
    EXPECT_NEAR((p.ink.top + p.ink.bottom) / 2.0f, boxCentreY, 2.0f);
    const float scale = std::min(w / 480.0f, h / 800.0f);
    EXPECT_NEAR(height(p.ink), height(reference.ink) * scale, 0.06f * height(p.ink));
    EXPECT_NEAR(width(p.ink) / height(p.ink), width(reference.ink) / height(reference.ink), 0.06f);
  }
}

TEST(PictureWords, WordsTooLongForTheirBoxShrinkIntoIt) {
  for (const auto& [w, h] : {std::pair{480, 800}, std::pair{1080, 2400}}) {
    const Plate p = drawPlate(w, h, "WWWWWWWWWWWWWWWWWWWW", 60);
    ASSERT_FALSE(p.ink.empty());
    const float sx = width(p.drawn) / 400, sy = height(p.drawn) / 170;
    EXPECT_GE(p.ink.left, p.drawn.left + 50 * sx - 1) << w << "x" << h;
    EXPECT_LE(p.ink.right, p.drawn.left + 350 * sx + 1) << w << "x" << h;
    EXPECT_GE(p.ink.top, p.drawn.top + 40 * sy - 1) << w << "x" << h;
    EXPECT_LE(p.ink.bottom, p.drawn.top + 130 * sy + 1) << w << "x" << h;
  }
}

TEST(PictureWords, CyrillicWordsAreDrawnToo) {
  const Plate russian = drawPlate(480, 800, "ОЦЕНИТЬ ИГРУ", 30);
  const Plate english = drawPlate(480, 800, "RATE THE GAME", 30);
  ASSERT_FALSE(russian.ink.empty());
  ASSERT_FALSE(english.ink.empty());
  EXPECT_NE(width(russian.ink), width(english.ink));
}

// Words drawn into a raster in RGBA byte order (what GL textures take) come
// out as in ARGB order, channel for channel: orange words with a blue outline
// on the green plate, not blue words with an orange one.
TEST(PictureWords, EitherPixelOrderGetsTheSameColours) {
  FixtureAssets assets;
  const std::string svg =
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"170\" viewBox=\"0 0 400 170\">"
      "<rect width=\"400\" height=\"170\" fill=\"#1f8a3b\"/></svg>";
  LabelText text;
  std::string error;
  ASSERT_TRUE(text.open(assets.file("fonts/DejaVuSans-Bold.ttf"), error)) << error;
  PictureWords words;
  words.text = "RATE";
  words.box = {50, 40, 300, 90};
  words.fontSize = 60;
  words.colour = {255, 140, 0, 255};
  words.outlineColour = {20, 40, 230, 255};
  words.outline = 3;
  const PictureSpec spec{{"plate.svg", {}}, {400, 170}, {words}};

  Raster argb = rasteriseSvgText(svg, "plate.svg", 400, 170, SDL_PIXELFORMAT_ARGB8888);
  Raster rgba = rasteriseSvgText(svg, "plate.svg", 400, 170, SDL_PIXELFORMAT_ABGR8888);
  ASSERT_TRUE(argb.surface && rgba.surface) << argb.error << rgba.error;
  ASSERT_EQ(rgba.format, Uint32{SDL_PIXELFORMAT_ABGR8888});
  const std::vector<std::uint8_t> plate = surfaceBytes(argb.surface.get());
  drawPictureWords(argb.surface.get(), argb.format, spec, 400, 170, text);
  drawPictureWords(rgba.surface.get(), rgba.format, spec, 400, 170, text);

  int orange = 0, blue = 0, changed = 0;
  const std::vector<std::uint8_t> a = surfaceBytes(argb.surface.get()), b = surfaceBytes(rgba.surface.get());
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i + 3 < a.size(); i += 4) {
    // ARGB8888 in memory is B, G, R, A; RGBA bytes are R, G, B, A.
    ASSERT_EQ(a[i], b[i + 2]) << "blue at byte " << i;
    ASSERT_EQ(a[i + 1], b[i + 1]) << "green at byte " << i;
    ASSERT_EQ(a[i + 2], b[i]) << "red at byte " << i;
    ASSERT_EQ(a[i + 3], b[i + 3]) << "alpha at byte " << i;
    changed += a[i] != plate[i] || a[i + 1] != plate[i + 1] || a[i + 2] != plate[i + 2];
    orange += a[i + 2] > 230 && a[i + 1] > 110 && a[i + 1] < 170 && a[i] < 40;
    blue += a[i] > 200 && a[i + 2] < 50;
  }
  EXPECT_GT(changed, 1000) << "the words are drawn";
  EXPECT_GT(orange, 200) << "in orange";
  EXPECT_GT(blue, 50) << "outlined in blue";
}

}  // namespace
}  // namespace vk::sdl::test
