// World sprites drawn offscreen: placement through the camera, rotation,
// flips, depth order, opacity and the size they are rasterised at.

#include <gtest/gtest.h>

#include "platform/sdl/sdl_backend.h"
#include "sdl_fixture.h"

namespace vk::sdl::test {
namespace {

TEST(SpriteRender, LandsOnTheCameraPixels) {
  struct Case {
    int w, h;
    Vec2 camera;
    Box expected;
  };
  // A 20 x 20 sprite at world (100, 50); one world unit is H / 800 pixels.
  const Case cases[] = {
      {480, 800, {0, 0}, {330, 340, 350, 360}},
      {240, 400, {0, 0}, {165, 170, 175, 180}},
      {600, 800, {0, 0}, {390, 340, 410, 360}},    // x is centred and scaled by the height
      {480, 800, {0, 100}, {330, 440, 350, 460}},  // camera up: the sprite sits lower
      {480, 800, {-40, 0}, {370, 340, 390, 360}},
  };
  for (const Case& c : cases) {
    FixtureAssets assets;
    assets.art("red.svg", squareSvg("#ff0000"));
    const SpriteId red = assets.sprite("Red", "red.svg", {20, 20});
    auto renderer = offscreen(c.w, c.h, assets);
    ASSERT_TRUE(renderer);
    Scene scene;
    scene.camera.centreX = c.camera.x;
    scene.camera.centreY = c.camera.y;
    spriteObject(scene, "Car", red, 100, 50);
    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    ASSERT_EQ(shot.width, c.w);
    ASSERT_EQ(shot.height, c.h);
    const Box got = boundsWhere(shot, isRed);
    EXPECT_EQ(got.left, c.expected.left) << c.w << "x" << c.h << " got " << got;
    EXPECT_EQ(got.top, c.expected.top) << c.w << "x" << c.h << " got " << got;
    EXPECT_EQ(got.right, c.expected.right) << c.w << "x" << c.h << " got " << got;
    EXPECT_EQ(got.bottom, c.expected.bottom) << c.w << "x" << c.h << " got " << got;
  }
}

TEST(SpriteRender, TurnsCounterClockwiseAndFlipsWithNegativeScale) {
  struct Case {
    const char* what;
    float rotation, scaleX, scaleY;
    Vec2 red, blue;  // world points inside each half after the transform
  };
  // Left half red, right half blue; the sprite's centre is 60 above the object.
  const Case cases[] = {
      {"upright", 0, 1, 1, {-5, 60}, {5, 60}},
      {"quarter turn left", 90, 1, 1, {-60, -5}, {-60, 5}},
      {"half turn", 180, 1, 1, {5, -60}, {-5, -60}},
      {"quarter turn right", -90, 1, 1, {60, 5}, {60, -5}},
      {"mirrored sideways", 0, -1, 1, {5, 60}, {-5, 60}},
      {"mirrored upside down", 0, 1, -1, {-5, -60}, {5, -60}},
  };
  FixtureAssets assets;
  assets.art("halves.svg", halvesSvg("#ff0000", "#0000ff"));
  const SpriteId halves = assets.sprite("Halves", "halves.svg", {20, 20}, {0, 60});
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  for (const Case& c : cases) {
    Scene scene;
    GameObject& o = spriteObject(scene, "Turned", halves, 0, 0);
    o.transform.rotation = c.rotation;
    o.transform.scaleX = c.scaleX;
    o.transform.scaleY = c.scaleY;
    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    auto pixel = [&](Vec2 world) { return rgbAt(shot, 240 + static_cast<int>(world.x), 400 - static_cast<int>(world.y)); };
    EXPECT_TRUE(isRed(pixel(c.red))) << c.what;
    EXPECT_TRUE(isBlue(pixel(c.blue))) << c.what;
  }
}

TEST(SpriteRender, NearerDepthThenOrderThenLaterCreationWins) {
  struct Case {
    float depthRed, depthBlue;
    int orderRed, orderBlue;
    bool redWins;
  };
  const Case cases[] = {
      {2, 1, 0, 0, true},   // red nearer, though created first
      {1, 2, 0, 0, false},  // blue nearer
      {1, 1, 5, 1, true},   // same depth: higher order on top
      {1, 1, 0, 3, false},
      {1, 1, 0, 0, false},  // full tie: the later object on top
      {1, 2, 9, 0, false},  // depth outranks order
  };
  FixtureAssets assets;
  assets.art("red.svg", squareSvg("#ff0000"));
  assets.art("blue.svg", squareSvg("#0000ff"));
  const SpriteId red = assets.sprite("Red", "red.svg", {40, 40});
  const SpriteId blue = assets.sprite("Blue", "blue.svg", {40, 40});
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  for (const Case& c : cases) {
    Scene scene;
    GameObject& r = spriteObject(scene, "Red", red, 0, 0);
    r.transform.depth = c.depthRed;
    r.sprite()->order = c.orderRed;
    GameObject& b = spriteObject(scene, "Blue", blue, 10, 10);
    b.transform.depth = c.depthBlue;
    b.sprite()->order = c.orderBlue;
    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    const Rgb overlap = rgbAt(shot, 245, 395);
    EXPECT_EQ(isRed(overlap), c.redWins) << c.depthRed << "/" << c.orderRed << " vs " << c.depthBlue << "/" << c.orderBlue;
    EXPECT_EQ(isBlue(overlap), !c.redWins);
  }
}

TEST(SpriteRender, OpacityAndEnabledDecideWhatShows) {
  struct Case {
    bool enabled;
    float opacity;
    bool hasSprite;
    const char* expect;  // "red", "background" or "half"
  };
  const Case cases[] = {
      {true, 1.0f, true, "red"},         {true, 0.0f, true, "background"}, {false, 1.0f, true, "background"},
      {true, 1.0f, false, "background"}, {true, 0.5f, true, "half"},
  };
  FixtureAssets assets;
  assets.art("red.svg", squareSvg("#ff0000"));
  const SpriteId red = assets.sprite("Red", "red.svg", {40, 40});
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  for (const Case& c : cases) {
    Scene scene;
    GameObject& o = spriteObject(scene, "Red", c.hasSprite ? red : kNoAsset, 0, 0);
    o.sprite()->enabled = c.enabled;
    o.sprite()->opacity = c.opacity;
    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    const Rgb background = rgbAt(shot, 5, 5);
    const Rgb centre = rgbAt(shot, 240, 400);
    const std::string expect = c.expect;
    if (expect == "red") {
      EXPECT_TRUE(isRed(centre));
    } else if (expect == "background") {
      EXPECT_TRUE(near(centre, background, 0)) << c.enabled << " " << c.opacity;
    } else {
      const Rgb half{(255 + background.r) / 2, background.g / 2, background.b / 2};
      EXPECT_TRUE(near(centre, half, 4)) << centre.r << "," << centre.g << "," << centre.b;
    }
  }
}

// A picture rasterised at the size it is drawn has a hard edge between its
// halves; one rasterised smaller or larger and scaled would blur it.
TEST(SpriteRender, IsRasterisedAtTheSizeItIsDrawn) {
  struct Case {
    int w, h;
    float scale, rasterScale;
    float resolution = 1.0f;
  };
  // A reduced resolution (a memory saving for GPUs) is drawn at full size
  // here too: the renderer without a GPU rasterises it at its drawn size.
  const Case cases[] = {{480, 800, 1, 1},       {1080, 1920, 1, 1},          {1080, 1920, 3, 3},
                        {480, 800, 0.5f, 0.5f}, {1080, 1920, 1, 1, 0.5f},    {480, 800, 0.75f, 0.75f, 0.5f}};
  for (const Case& c : cases) {
    FixtureAssets assets;
    assets.art("halves.svg", halvesSvg("#ff0000", "#0000ff"));
    SpriteSpec spec;
    spec.svg.file = "halves.svg";
    spec.size = {40, 40};
    spec.rasterScale = c.rasterScale;
    spec.resolution = c.resolution;
    const SpriteId halves = assets.catalog.addSprite("Halves", spec);
    auto renderer = offscreen(c.w, c.h, assets);
    ASSERT_TRUE(renderer);
    Scene scene;
    GameObject& o = spriteObject(scene, "Halves", halves, 0, 0);
    o.transform.scaleX = o.transform.scaleY = c.scale;
    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    const int side = static_cast<int>(40 * c.scale * c.h / 800.0f);
    int blended = 0;
    for (int x = c.w / 2 - side / 2; x < c.w / 2 + side / 2; ++x) {
      const Rgb p = rgbAt(shot, x, c.h / 2);
      if (!isRed(p) && !isBlue(p)) ++blended;
    }
    EXPECT_EQ(blended, 0) << c.w << "x" << c.h << " scale " << c.scale;
    EXPECT_EQ(boundsWhere(shot, isRed).right - boundsWhere(shot, isRed).left, side / 2);
  }
}

}  // namespace
}  // namespace vk::sdl::test
