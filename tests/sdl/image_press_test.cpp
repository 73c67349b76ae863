// A press reaches a screen image on exactly the pixels the image is drawn on:
// the offscreen drawing against the frame loop's press handling, pixel by
// pixel along the edges and corners, for whole and fractional rectangles.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>

#include "platform/ad_service.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/headless/headless_audio.h"
#include "platform/script.h"
#include "platform/settings_store.h"
#include "sdl_fixture.h"

namespace vk::sdl::test {
namespace {

class PressCounter : public Script {
 public:
  void onPress(Context&) override { ++presses; }
  int presses = 0;
};

class NoDevice : public Device {
 public:
  std::string languageName() override { return "English"; }
  bool networkReachable() override { return false; }
  void openAddress(const std::string&) override {}
};

// The frame loop over a scene, pressed and released at one point a frame.
class PressLoop {
 public:
  PressLoop(Scene& scene, const AssetCatalog& assets, int w, int h)
      : audio_(assets), engine_(scene, assets, EngineServices{device_, store_, ads_, audio_, events_, random_}, w, h) {
    engine_.start();
  }
  void tap(float x, float y) {
    input_.pointerDown(x, y);
    input_.pointerUp();
    engine_.frame(0.0f, input_.take());
  }

 private:
  NoDevice device_;
  SettingsStore store_{""};
  NullAdService ads_;
  EventLog events_;
  Random random_{1};
  HeadlessAudio audio_;
  Engine engine_;
  InputCollector input_;
};

TEST(ImagePress, APressReachesTheImageExactlyOnThePixelsItIsDrawnOn) {
  struct Case {
    int w, h;
    Vec2 anchor;
    PixelRect rect;
    Vec2 reference;  // the picture's size on the 480 x 800 reference screen
  };
  const Case cases[] = {
      {480, 800, {0.5f, 0.5f}, {-25, -15, 50, 30}, {50, 30}},                  // whole pixels
      {720, 1200, {0.5f, 0.5f}, {-289.5f, -222, 279, 129}, {186, 86}},         // the left edge on a half pixel
      {540, 960, {0.5f, 0.5f}, {-129.375f, 66, 258.75f, 192}, {230, 160}},     // fractional place and size
      {480, 800, {1, 0}, {-60.4f, 10.6f, 40.3f, 20.2f}, {40.3f, 20.2f}},        // fractions below a half
      {480, 800, {0.5f, 0.5f}, {-30.25f, -20.75f, 60.5f, 40.5f}, {10, 10}},   // a picture stretched to fit
      {480, 800, {0, 0}, {-10.5f, -10.5f, 30, 30}, {30, 30}},                  // over the screen's corner
  };
  // Points of a pixel, from its lower-left corner: the left and bottom edges
  // belong to it, the right and top ones to its neighbours.
  const Vec2 within[] = {{0.0f, 0.0f}, {0.5f, 0.5f}, {0.999f, 0.999f}};
  for (const Case& c : cases) {
    std::ostringstream where;
    where << c.w << "x" << c.h << " rect " << c.rect.x << ", " << c.rect.y << ", " << c.rect.w << ", " << c.rect.h;
    FixtureAssets assets;
    assets.art("red.svg", squareSvg("#ff0000"));
    const PictureId red = assets.picture("Red", "red.svg", c.reference);
    auto renderer = offscreen(c.w, c.h, assets);
    ASSERT_TRUE(renderer);
    Scene scene;
    GameObject& button = scene.add("Button");
    ScreenImage& image = button.addImage();
    image.picture = red;
    image.anchor = c.anchor;
    image.rect = c.rect;
    auto& counter = static_cast<PressCounter&>(button.attach(std::make_unique<PressCounter>()));

    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    const Box drawn = boundsWhere(shot, isRed);
    ASSERT_FALSE(drawn.empty()) << where.str();
    // Drawn where the rectangle is (within the screen), give or take the
    // rounding to whole pixels.
    const float left = c.anchor.x * c.w + c.rect.x, top = c.h - (c.anchor.y * c.h + c.rect.y + c.rect.h);
    const struct {
      float asked;
      int got, screen;
    } edges[] = {{left, drawn.left, c.w},
                 {top, drawn.top, c.h},
                 {left + c.rect.w, drawn.right, c.w},
                 {top + c.rect.h, drawn.bottom, c.h}};
    for (const auto& e : edges)
      EXPECT_LE(std::fabs(std::clamp(e.asked, 0.0f, static_cast<float>(e.screen)) - e.got), 1.0f)
          << where.str() << " drawn " << drawn;

    // Every pixel within two of the drawn edges, inside and out.
    PressLoop loop(scene, assets.catalog, c.w, c.h);
    int checked = 0, wrong = 0;
    for (int row = std::max(drawn.top - 2, 0); row < std::min(drawn.bottom + 2, c.h); ++row)
      for (int col = std::max(drawn.left - 2, 0); col < std::min(drawn.right + 2, c.w); ++col) {
        const bool nearEdge = row < drawn.top + 2 || row >= drawn.bottom - 2 || col < drawn.left + 2 ||
                              col >= drawn.right - 2;
        if (!nearEdge) continue;
        const bool isDrawn = isRed(rgbAt(shot, col, row));
        for (const Vec2& p : within) {
          const int before = counter.presses;
          loop.tap(static_cast<float>(col) + p.x, static_cast<float>(c.h - 1 - row) + p.y);
          const bool pressed = counter.presses > before;
          ++checked;
          if (pressed != isDrawn && ++wrong <= 5)
            ADD_FAILURE() << where.str() << ": the pixel at column " << col << ", row " << row << " from the top is "
                          << (isDrawn ? "drawn" : "not drawn") << " but a press at +" << p.x << ", +" << p.y
                          << (pressed ? " reaches" : " misses") << " the image";
        }
      }
    EXPECT_EQ(wrong, 0) << where.str() << ": " << wrong << " of " << checked << " presses";
  }
}

}  // namespace
}  // namespace vk::sdl::test
