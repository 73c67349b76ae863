#include <gtest/gtest.h>

#include <cmath>

#include "effects_fixture.h"

namespace vk {
namespace {

using test::Effects;

// Frames of 0.1 s emit one puff each, so a puff's slot comes round again only
// after 2 s, longer than any puff lives: puff 0, emitted in the first frame,
// shows its whole life. It fades by 0.08 and grows by 0.12 a frame, and falls
// back with the road and one unit more.
TEST(Smok1, APuffsOpacityFollowsTheDamageAndItFadesGrowsAndFalls) {
  struct Case {
    int condition;
    int framesShown;  // opacity 1 - condition / 20 runs out after that / 0.8 s
  };
  for (const Case c : {Case{0, 12}, Case{10, 6}, Case{15, 3}, Case{20, 0}}) {
    SCOPED_TRACE(testing::Message() << "condition " << c.condition);
    Effects e;
    e.bm().isprCar = c.condition;
    e.bm().speedCar = 300;
    e.bm().carX = 40;
    e.frames(1, 0.1f);
    const float start = 1.0f - c.condition / 20.0f;
    const Transform first = e.puffAt(0);
    EXPECT_GE(first.x, 40 - 15);
    EXPECT_LE(first.x, 40 + 14);
    // Emitted 230 ... 176 below the centre, then fallen 300 x 0.1 + 1.
    EXPECT_GE(first.y, -230 - 31);
    EXPECT_LE(first.y, -176 - 31);
    int shown = 0;
    float y = first.y;
    for (int f = 1; f <= 19; ++f) {
      if (!e.puff(0).enabled) break;
      ++shown;
      EXPECT_NEAR(e.puff(0).opacity, start - 0.08f * f, 1e-4f) << "frame " << f;
      EXPECT_NEAR(e.puffAt(0).scaleX, 0.2f + 0.12f * f, 1e-4f) << "frame " << f;
      EXPECT_FLOAT_EQ(e.puffAt(0).scaleY, e.puffAt(0).scaleX);
      EXPECT_FLOAT_EQ(e.puffAt(0).x, first.x) << "frame " << f;
      EXPECT_NEAR(e.puffAt(0).y, y, 1e-3f) << "frame " << f;
      y -= 31;
      e.frames(1, 0.1f);
    }
    EXPECT_EQ(shown, c.framesShown);
    EXPECT_FLOAT_EQ(e.puff(0).opacity, 0) << "clamped when it goes";
  }
}

// At 60 frames a second a puff comes every frame (0.0167 s is above 0.015),
// each from the next slot; after slot 19 the first is taken over again.
TEST(Smok1, PuffsComeFromTheTwentySlotsInTurnAtMostOneAFrame) {
  Effects e;
  e.bm().isprCar = 0;
  for (int f = 1; f <= 20; ++f) {
    e.frames(1, 1.0f / 60);
    EXPECT_EQ(e.puffsShown(), f);
    EXPECT_TRUE(e.puff(f - 1).enabled) << "slot " << f - 1;
  }
  const float aged = e.puffAt(0).scaleX;
  e.frames(1, 1.0f / 60);
  EXPECT_EQ(e.puffsShown(), 20);
  EXPECT_LT(e.puffAt(0).scaleX, aged) << "slot 0 emitted anew";
  EXPECT_NEAR(e.puffAt(0).scaleX, 0.2f + 1.2f / 60, 1e-4f);

  // Short frames gather more than 0.015 s first: one puff in every fourth
  // frame of 0.004 s.
  Effects slow;
  slow.bm().isprCar = 0;
  for (int f = 1; f <= 12; ++f) {
    slow.frames(1, 0.004f);
    EXPECT_EQ(slow.puffsShown(), f / 4) << "frame " << f;
  }
}

// While paused the road stands, but the smoke goes on: new puffs and old
// ones falling by the speed.
TEST(Smok1, GoesOnWhileTheStopDialogIsOpen) {
  Effects e;
  e.bm().isprCar = 0;
  e.bm().speedCar = 500;
  e.frames(1, 0.1f);
  e.bm().opros_Stop = true;
  const float y = e.puffAt(0).y;
  e.frames(1, 0.1f);
  EXPECT_EQ(e.puffsShown(), 2);
  EXPECT_NEAR(e.puffAt(0).y, y - 51, 1e-3f);
}

TEST(Smok1, TheMenuHidesEveryPuffAndSwitchesTheSmokeOff) {
  Effects e;
  e.bm().isprCar = 0;
  e.frames(20, 1.0f / 60);
  ASSERT_EQ(e.puffsShown(), 20);
  e.bm().faza_Game = game::kMenuPhase;
  e.frames(1, 1.0f / 60);
  EXPECT_EQ(e.puffsShown(), 0);
  EXPECT_FALSE(e.shared.Smok1.sost_Object_New);
  e.frames(30, 1.0f / 60);
  EXPECT_EQ(e.puffsShown(), 0);

  // A run not started by the start button shows no smoke.
  e.bm().faza_Game = game::kRunPhase;
  e.frames(30, 1.0f / 60);
  EXPECT_EQ(e.puffsShown(), 0);
  // The start button's flag brings it back.
  e.shared.Smok1.sost_Object_New = true;
  e.frames(1, 1.0f / 60);
  EXPECT_EQ(e.puffsShown(), 1);
}

}  // namespace
}  // namespace vk
