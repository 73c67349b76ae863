// A wreck in the whole game: from the last contact to the tap that ends
// the run, with the scripts in a new order every frame.

#include <gtest/gtest.h>

#include <string>

#include "run_fixture.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

using test::RunGame;
using test::TestGameOptions;

// Neither traffic nor the roadside touches anything, so the wreck comes when
// the test says.
TestGameOptions quietRoad(TestGameOptions o = {}) {
  o.traffic = false;
  o.hazards = false;
  return o;
}

// Starts a run and drives until the car has reached `speed`.
void driveTo(RunGame& g, float speed) {
  g.pressStart();
  for (int f = 0; f < 60 * 90 && g.bm().speedCar < speed; ++f) g.frames(1);
}

// What one frame of the wreck showed.
struct Seen {
  int counter;
  float speed;
  bool explosion, stars, endText;
  std::string body, picture;
};
Seen look(RunGame& g) {
  return {g.shared().Vzriv.frame_Vzriv, g.bm().speedCar,        g.sprite("Vzriv").enabled, g.sprite("EndStar").enabled,
          g.endOfRunShown(),            g.spriteName("My_Car"), g.spriteName("Vzriv")};
}

// Scripts see another's value of this frame or of the last one, so what
// follows a change may come one frame later, never earlier.
TEST(Wreck, FromTheLastContactToTheEndOfRunScreen) {
  for (const float dt : {1.0f / 60, 0.2f}) {
    SCOPED_TRACE(testing::Message() << "frames of " << dt << " s");
    RunGame g(quietRoad());
    driveTo(g, 780);
    ASSERT_GE(g.bm().speedCar, 780);
    g.bm().isprCar = 0;  // as the last contact leaves it
    g.frames(1, dt);
    Seen now = look(g);
    ASSERT_TRUE(now.explosion) << "the explosion at once";
    EXPECT_EQ(now.picture, dt < 0.07f ? "vzriv_0" : "vzriv_1");
    EXPECT_EQ(now.body, "Car_LK");

    float sinceAdvance = now.counter == 0 ? dt : 0.0f;
    int frames = 1;
    bool starsWhileSliding = false;
    Seen before = now;
    while (!now.endText && frames < 2000) {
      g.frames(1, dt);
      ++frames;
      now = look(g);
      ASSERT_LE(now.counter - before.counter, 1) << "frame " << frames;
      sinceAdvance += dt;
      if (now.counter != before.counter) {
        EXPECT_GE(sinceAdvance, 0.07f - 1e-6f) << "picture " << now.counter;
        EXPECT_LT(sinceAdvance, 0.07f + dt) << "picture " << now.counter;
        sinceAdvance = 0.0f;
      }
      ASSERT_GE(now.speed, 0.0f);
      // The explosion until the frame after its last picture.
      EXPECT_EQ(now.explosion, before.counter <= 14) << "frame " << frames;
      // The wrecked body from picture 3.
      if (now.counter < 3) {
        EXPECT_EQ(now.body, "Car_LK") << "frame " << frames;
      }
      if (before.counter >= 3) {
        EXPECT_EQ(now.body, "Car_LR") << "frame " << frames;
      }
      // The stars once the explosion has played, sliding or not.
      if (now.counter < 15) {
        EXPECT_FALSE(now.stars) << "frame " << frames;
      }
      if (before.counter >= 15) {
        EXPECT_TRUE(now.stars) << "frame " << frames;
      }
      if (now.stars && now.speed > 0.0f) starsWhileSliding = true;
      // The text only once the car stands.
      if (now.speed > 0.0f || now.counter < 15) {
        EXPECT_FALSE(now.endText) << "frame " << frames;
      }
      if (before.speed == 0.0f && before.counter >= 15) {
        EXPECT_TRUE(now.endText) << "frame " << frames;
      }
      before = now;
    }
    ASSERT_TRUE(now.endText);
    EXPECT_EQ(now.counter, 15);
    EXPECT_EQ(dt < 0.07f, starsWhileSliding) << "at 780 the car slides 2.6 s, the explosion takes 1.1 s or 3 s";
    EXPECT_EQ(g.sounds("Vzriv"), 1);

    // The steering zone below 0.4 of the height does nothing; above, the run ends.
    g.tap(0.5f, 0.2f);
    g.tap(0.5f, 0.39f);
    EXPECT_EQ(g.bm().faza_Game, game::kRunPhase);
    g.tap(0.5f, 0.45f);
    EXPECT_EQ(g.bm().faza_Game, game::kMenuPhase);
    g.frames(1);
    EXPECT_FALSE(g.endOfRunShown());
    EXPECT_FALSE(g.sprite("EndStar").enabled);
    EXPECT_TRUE(g.scene().get("Meny").image()->shown);
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(g.sprite("Smok_" + std::to_string(i)).enabled);
  }
}

// The explosion ends with the distance just short of the record; the car
// slides past it before it stops: no stars, and the text of a new record.
TEST(Wreck, ACarThatPassesTheRecordAfterTheExplosionGetsNoStars) {
  RunGame g(quietRoad());
  driveTo(g, 800);
  g.bm().isprCar = 0;
  // From 800 the car slides about 1067 units, 680 of them while the explosion plays.
  g.bm().recordDistance1 = g.bm().proDistance + 850;
  ASSERT_TRUE(g.untilEndOfRun());
  EXPECT_GT(g.bm().proDistance, g.bm().recordDistance1);
  EXPECT_EQ(g.spriteName("EndStar"), "Star0");
  EXPECT_EQ(g.label("EndGame").text.rfind("EXCELLENT RESULT !\n", 0), 0u) << g.label("EndGame").text;
  g.seconds(3);
  EXPECT_EQ(g.spriteName("EndStar"), "Star0");
  EXPECT_EQ(g.sounds("DingStar"), 0);
}

// The tap's record reaches the disk by the end of the frame that brings the
// menu back, whichever of the keeper and the screen runs first, and the
// menu's record caption shows it.
TEST(Wreck, ARecordSetByTheTapIsOnDiskWhenTheMenuShows) {
  for (std::uint64_t seed : {1, 2, 3, 4, 5, 6}) {
    test::TempDir data;
    TestGameOptions o;
    o.dataDir = data.path();
    o.seed = seed;
    RunGame g(quietRoad(o));
    driveTo(g, 400);
    g.bm().isprCar = 0;
    ASSERT_TRUE(g.untilEndOfRun());
    const int distance = g.bm().proDistance;
    ASSERT_GT(distance, 0);
    g.tap(0.5f, 0.8f);
    ASSERT_EQ(g.bm().faza_Game, game::kMenuPhase);
    g.frames(1);
    SettingsStore disk(data.path());
    EXPECT_EQ(disk.get("recordDistance1"), distance) << "seed " << seed;
    EXPECT_EQ(g.label("TextRekord").text, "BEST RESULT " + std::to_string(distance / 15) + " METERS");
    EXPECT_TRUE(g.label("TextRekord").shown);
  }
}

}  // namespace
}  // namespace vk
