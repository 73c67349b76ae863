// The player's car held at either road edge is drawn wholly on the screen,
// whatever its type, on phones taller than 2:1 too.

#include <gtest/gtest.h>

#include <string>

#include "platform/screen_layout.h"
#include "run/run_fixture.h"

namespace vk {
namespace {

using test::RunGame;
using test::TestGameOptions;

TEST(CarOnScreen, AtEitherRoadEdgeTheCarIsWhollyOnTheScreen) {
  struct Screen {
    int w, h;
  };
  for (const Screen sc : {Screen{480, 800}, Screen{1080, 1920}, Screen{1080, 2400}, Screen{1440, 3200}}) {
    for (int type = 1; type <= 4; ++type) {
      RunGame g(TestGameOptions::screen(sc.w, sc.h));
      g.bm().tipCar = type;
      g.pressStart();
      g.seconds(3.5f);
      const ArtShapes art(g.game->assets());
      for (float x : {-180.0f, 180.0f}) {
        g.bm().carX = x;
        g.bm().ugolPovorota = 0;
        g.frames(1);
        const GameObject& car = g.scene().get("My_Car");
        ASSERT_EQ(car.transform.x, x);
        const PixelRect r = spriteRect(car.transform, *art.sprite(car.sprite()->sprite), g.scene().camera, sc.w, sc.h);
        const std::string what = std::to_string(sc.w) + "x" + std::to_string(sc.h) + " type " +
                                 std::to_string(type) + " at x " + std::to_string(x);
        EXPECT_GE(r.x, 0.0f) << what;
        EXPECT_LE(r.x + r.w, static_cast<float>(sc.w)) << what;
        EXPECT_GE(r.y, 0.0f) << what;
        EXPECT_LE(r.y + r.h, static_cast<float>(sc.h)) << what;
      }
    }
  }
}

}  // namespace
}  // namespace vk
