// Screen images and labels drawn offscreen: placement from the bottom-left,
// stacking, text outline, line layout, and the asset faults that stop a start.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdl/sdl_backend.h"
#include "sdl_fixture.h"

namespace vk::sdl::test {
namespace {

ScreenImage& imageObject(Scene& scene, const std::string& name, PictureId picture, Vec2 anchor, PixelRect rect) {
  ScreenImage& image = scene.add(name).addImage();
  image.picture = picture;
  image.anchor = anchor;
  image.rect = rect;
  return image;
}

TextLabel& labelObject(Scene& scene, const std::string& name, const std::string& text, int size) {
  TextLabel& label = scene.add(name).addLabel();
  label.text = text;
  label.fontSize = size;
  return label;
}

bool isWhite(Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }

TEST(ScreenRender, ImageFillsItsRectangleMeasuredFromTheBottomLeft) {
  struct Case {
    int w, h;
    Vec2 anchor;
    PixelRect rect;
    Box expected;  // y from the top
  };
  const Case cases[] = {
      {480, 800, {1, 0}, {-100, 20, 50, 30}, {380, 750, 430, 780}},
      {240, 400, {0.5f, 0.5f}, {-10, -10, 20, 20}, {110, 190, 130, 210}},
      {480, 800, {0, 1}, {0, -40, 60, 40}, {0, 0, 60, 40}},
  };
  for (const Case& c : cases) {
    FixtureAssets assets;
    assets.art("red.svg", squareSvg("#ff0000"));
    const PictureId red = assets.picture("Red", "red.svg", {c.rect.w, c.rect.h});
    auto renderer = offscreen(c.w, c.h, assets);
    ASSERT_TRUE(renderer);
    Scene scene;
    imageObject(scene, "Button", red, c.anchor, c.rect);
    const Box got = boundsWhere(shoot(*renderer, scene, assets.file("shot.png")), isRed);
    EXPECT_EQ(got.left, c.expected.left) << got;
    EXPECT_EQ(got.top, c.expected.top) << got;
    EXPECT_EQ(got.right, c.expected.right) << got;
    EXPECT_EQ(got.bottom, c.expected.bottom) << got;
  }
}

TEST(ScreenRender, ScreenItemsCoverTheWorldAndStackByOrder) {
  struct Case {
    int orderRed, orderBlue, orderLabel;
    const char* top;  // what shows at the screen's centre: "red", "blue" or "label"
  };
  const Case cases[] = {
      {1, 0, -5, "red"},
      {0, 1, -5, "blue"},
      {0, 0, -5, "blue"},   // equal order: the later object on top
      {0, 0, 0, "label"},   // equal order: labels above images
      {3, 0, 2, "red"},
  };
  FixtureAssets assets;
  assets.art("red.svg", squareSvg("#ff0000"));
  assets.art("blue.svg", squareSvg("#0000ff"));
  assets.art("green.svg", squareSvg("#00ff00"));
  const PictureId red = assets.picture("Red", "red.svg", {200, 200});
  const PictureId blue = assets.picture("Blue", "blue.svg", {200, 200});
  const SpriteId green = assets.sprite("Green", "green.svg", {300, 300});
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  for (const Case& c : cases) {
    Scene scene;
    // The label comes first, so only the rule lifts it above images of its order.
    labelObject(scene, "Caption", "\xE2\x96\x88", 120).order = c.orderLabel;  // a full block glyph
    imageObject(scene, "Red", red, {0.5f, 0.5f}, {-100, -100, 200, 200}).order = c.orderRed;
    imageObject(scene, "Blue", blue, {0.5f, 0.5f}, {-100, -100, 200, 200}).order = c.orderBlue;
    GameObject& world = scene.add("World");
    world.transform.depth = 1000;
    world.addSprite().sprite = green;
    const Rgb centre = rgbAt(shoot(*renderer, scene, assets.file("shot.png")), 240, 400);
    const std::string top = c.top;
    const bool shows = top == "red" ? isRed(centre) : top == "blue" ? isBlue(centre) : isWhite(centre);
    EXPECT_TRUE(shows) << top << " with orders " << c.orderRed << " " << c.orderBlue << " " << c.orderLabel;
  }
}

// The glyphs of "HH" fill their block but for small margins: the point of
// their bounding box at the pivot's fractions lies close to where the pivot
// was asked to sit (closer across than up, where the block keeps room for
// accents and descenders).
TEST(ScreenRender, LabelPivotSitsAtAnchorPlusOffset) {
  struct Case {
    Vec2 anchor, offset, pivot;
  };
  const Case cases[] = {
      {{0, 0}, {50, 60}, {0, 0}},
      {{1, 1}, {-50, -60}, {1, 1}},
      {{0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f}},
      {{0.5f, 0.25f}, {0, 30}, {0.5f, 0}},
      {{0, 0.7f}, {20, 0}, {0, 1}},
  };
  const int size = 40;
  FixtureAssets assets;
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  for (const Case& c : cases) {
    Scene scene;
    TextLabel& label = labelObject(scene, "Caption", "HH", size);
    label.anchor = c.anchor;
    label.pixelOffset = c.offset;
    label.pivot = c.pivot;
    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    const Rgb background = rgbAt(shot, 240, 0);
    const Box b = boundsWhere(shot, [&](Rgb p) { return !near(p, background, 24); });
    ASSERT_FALSE(b.empty());
    const float left = b.left, right = b.right, bottomUp = 800.0f - b.bottom, topUp = 800.0f - b.top;
    const float wantX = c.anchor.x * 480 + c.offset.x;
    const float wantY = c.anchor.y * 800 + c.offset.y;
    EXPECT_NEAR(left + c.pivot.x * (right - left), wantX, 8) << b;
    EXPECT_NEAR(bottomUp + c.pivot.y * (topUp - bottomUp), wantY, 0.4 * size) << b;
    // The margins are on the block's side of the point, never beyond it.
    if (c.pivot.x == 0) {
      EXPECT_GE(left, wantX);
    }
    if (c.pivot.x == 1) {
      EXPECT_LE(right, wantX);
    }
    if (c.pivot.y == 0) {
      EXPECT_GE(bottomUp, wantY);
    }
    if (c.pivot.y == 1) {
      EXPECT_LE(topUp, wantY);
    }
  }
}

TEST(ScreenRender, ALabelWiderThanTheScreenIsShrunkToFitAboutItsPivot) {
  FixtureAssets assets;
  auto renderer = offscreen(360, 800, assets);
  ASSERT_TRUE(renderer);
  struct Case {
    const char* text;
    bool shrunk;
  };
  for (const Case c : {Case{"HHHHHHHHHHHHHHHHHHHHHHHH", true}, Case{"HHHH", false}}) {
    Scene scene;
    TextLabel& label = labelObject(scene, "Caption", c.text, 40);
    label.anchor = {0.5f, 0.5f};
    label.pivot = {0.5f, 0.5f};
    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    const Box b = boundsWhere(shot, isWhite);
    ASSERT_FALSE(b.empty()) << c.text;
    EXPECT_GT(b.left, 0) << c.text << " " << b;
    EXPECT_LT(b.right, 360) << c.text << " " << b;
    EXPECT_NEAR((b.left + b.right) / 2.0, 180, 4) << c.text << " " << b;
    const int height = b.bottom - b.top;
    if (c.shrunk) {
      EXPECT_LT(height, 25) << "glyphs shrink with the line: " << b;
      EXPECT_GT(b.right - b.left, 300) << "and still use the width: " << b;
    } else {
      EXPECT_GT(height, 25) << b;
    }
  }
}

TEST(ScreenRender, LabelIsItsColourOverAnOutline) {
  FixtureAssets assets;
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  const Rgb outlineColour{20, 24, 32};
  for (int outline : {2, 0}) {
    Scene scene;
    TextLabel& label = labelObject(scene, "Caption", "HI", 60);
    label.outline = outline;
    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    const Box white = boundsWhere(shot, isWhite);
    const Box dark = boundsWhere(shot, [&](Rgb p) { return near(p, outlineColour, 6); });
    ASSERT_FALSE(white.empty());
    if (outline == 0) {
      EXPECT_TRUE(dark.empty()) << dark;
      continue;
    }
    // The outline surrounds the text by round(2 * 60 / 30) = 4 pixels.
    EXPECT_GE(white.left - dark.left, 3) << white << " " << dark;
    EXPECT_GE(dark.right - white.right, 3) << white << " " << dark;
    EXPECT_GE(white.top - dark.top, 3) << white << " " << dark;
    EXPECT_GE(dark.bottom - white.bottom, 3) << white << " " << dark;
    EXPECT_LE(white.left - dark.left, 5);
    EXPECT_LE(dark.bottom - white.bottom, 5);
    // Right beside the first white pixel of a row lies outline, not road.
    const int row = (white.top + white.bottom) / 2;
    int x = white.left;
    while (x < white.right && !isWhite(rgbAt(shot, x, row))) ++x;
    EXPECT_TRUE(near(rgbAt(shot, x - 3, row), outlineColour, 6));
  }
}

TEST(ScreenRender, LabelLinesAreCentredAndEmptyLinesKeepTheirHeight) {
  FixtureAssets assets;
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  auto whiteBox = [&](const std::string& text, int rowsFrom = 0) {
    Scene scene;
    TextLabel& label = labelObject(scene, "Caption", text, 40);
    label.anchor = {0.5f, 0.5f};
    label.pivot = {0.5f, 0.5f};
    RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    for (int y = 0; y < rowsFrom; ++y)
      for (int x = 0; x < shot.width; ++x) std::fill_n(&shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4], 3, 0);
    return boundsWhere(shot, isWhite);
  };
  const Box two = whiteBox("H\nH");
  const Box gap = whiteBox("H\n\nH");
  const int lineStep = (gap.bottom - gap.top) - (two.bottom - two.top);
  EXPECT_GE(lineStep, 36) << two << " " << gap;
  EXPECT_LE(lineStep, 56) << two << " " << gap;

  const Box wide = whiteBox("HHHHH\nH");
  const Box lowerLine = whiteBox("HHHHH\nH", (wide.top + wide.bottom) / 2);
  EXPECT_GT(wide.right - wide.left, 3 * (lowerLine.right - lowerLine.left));
  EXPECT_NEAR((lowerLine.left + lowerLine.right) / 2.0, (wide.left + wide.right) / 2.0, 2.0);
  EXPECT_NEAR((wide.left + wide.right) / 2.0, 240.0, 2.0);
}

TEST(ScreenRender, HiddenAndEmptyItemsDrawNothing) {
  FixtureAssets assets;
  assets.art("red.svg", squareSvg("#ff0000"));
  const PictureId red = assets.picture("Red", "red.svg", {100, 100});
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  Scene scene;
  imageObject(scene, "Hidden", red, {0.5f, 0.5f}, {-50, -50, 100, 100}).shown = false;
  imageObject(scene, "NoPicture", kNoAsset, {0.5f, 0.5f}, {-50, -50, 100, 100});
  labelObject(scene, "Hidden label", "HH", 40).shown = false;
  labelObject(scene, "Empty label", "", 40);
  labelObject(scene, "Only breaks", "\n\n", 40);
  const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
  const Rgb background = rgbAt(shot, 0, 0);
  EXPECT_TRUE(boundsWhere(shot, [&](Rgb p) { return !near(p, background, 0); }).empty());
}

// Far more texts than the cache keeps: whatever was dropped and drawn again
// must look exactly as it does from a fresh renderer, never like a stale entry.
TEST(ScreenRender, ALabelChangingEveryFrameAlwaysShowsItsCurrentText) {
  FixtureAssets assets;
  auto reused = offscreen(240, 400, assets);
  auto fresh = offscreen(240, 400, assets);
  ASSERT_TRUE(reused && fresh);
  Scene scene;
  TextLabel& label = labelObject(scene, "Distance", "", 20);
  for (int i = 0; i < 400; ++i) {
    label.text = std::to_string(i * 7);
    reused->render(scene);
  }
  for (const char* text : {"2793", "0", "7", "1400"}) {
    label.text = text;
    const RgbaImage a = shoot(*reused, scene, assets.file("reused.png"));
    const RgbaImage b = shoot(*fresh, scene, assets.file("fresh.png"));
    EXPECT_FALSE(boundsWhere(a, isWhite).empty()) << text;
    EXPECT_EQ(a.rgba, b.rgba) << text;
  }
}

TEST(RendererAssets, AMissingOrBrokenPictureNamesItsFile) {
  struct Case {
    const char* what;
    std::function<void(FixtureAssets&)> setup;
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"missing sprite", [](FixtureAssets& a) { a.sprite("Car", "gone.svg", {10, 10}); }, {"gone.svg"}},
      {"unfilled template token",
       [](FixtureAssets& a) {
         a.art("car.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                          "<rect width=\"4\" height=\"4\" fill=\"{{BODY}}\" stroke=\"{{TRIM}}\"/></svg>");
         SpriteSpec spec;
         spec.svg = {"car.svg", {{"{{BODY}}", "#D7263D"}}};
         a.catalog.addSprite("Car_K", spec);
       },
       {"car.svg", "{{TRIM}}"}},
      {"picture that is no SVG",
       [](FixtureAssets& a) {
         a.art("menu.svg", "just words");
         a.picture("Meny", "menu.svg", {480, 800});
       },
       {"menu.svg"}},
      {"missing font",
       [](FixtureAssets& a) { std::filesystem::remove(a.file("fonts/DejaVuSans-Bold.ttf")); },
       {"DejaVuSans-Bold.ttf"}},
  };
  for (const Case& c : cases) {
    FixtureAssets assets;
    assets.art("fine.svg", squareSvg("#ff0000"));
    assets.sprite("Fine", "fine.svg", {10, 10});
    c.setup(assets);
    std::string error;
    EXPECT_EQ(createOffscreenRenderer(480, 800, assets.catalog, assets.dir(), error), nullptr) << c.what;
    for (const std::string& s : c.says) EXPECT_NE(error.find(s), std::string::npos) << c.what << ": " << error;
  }
}

// Pictures are rasterised on several threads; each must still land in its
// own slot, and a broken one among many must be the one reported.
TEST(RendererAssets, ManyPicturesKeepTheirOwnSlotsAndTheBrokenOneIsNamed) {
  FixtureAssets assets;
  const int count = 40;
  std::vector<PictureId> ids;
  for (int i = 0; i < count; ++i) {
    char colour[8];
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", 200, i * 5, 255 - i * 5);
    const std::string file = "p" + std::to_string(i) + ".svg";
    assets.art(file, squareSvg(colour, 10 + i));
    ids.push_back(assets.picture("P" + std::to_string(i), file, {40, 40}));
  }
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  for (int i = 0; i < count; i += 7) {
    Scene scene;
    imageObject(scene, "Shown", ids[static_cast<size_t>(i)], {0.5f, 0.5f}, {-20, -20, 40, 40});
    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    const Rgb centre = rgbAt(shot, 240, 400);
    EXPECT_EQ(centre.r, 200) << i;
    EXPECT_NEAR(centre.g, i * 5, 1) << i;
    EXPECT_NEAR(centre.b, 255 - i * 5, 1) << i;
  }

  assets.art("p23.svg", "broken");
  std::string error;
  EXPECT_EQ(createOffscreenRenderer(480, 800, assets.catalog, assets.dir(), error), nullptr);
  EXPECT_NE(error.find("p23.svg"), std::string::npos) << error;
}

}  // namespace
}  // namespace vk::sdl::test
