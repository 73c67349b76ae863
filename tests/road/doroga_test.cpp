#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "road/road_parts.h"
#include "run/run_fixture.h"

namespace vk {
namespace {

using test::PartScene;
using test::RunGame;
using test::TestGameOptions;

const std::array<const char*, 4> kKinds{"Asfalt", "Grunt", "Asfalt_Grunt", "Grunt_Asfalt"};

std::string segment(int kind, int slot) { return std::string(kKinds[static_cast<size_t>(kind - 1)]) + "_" + std::to_string(slot); }

// The road alone, in a run whose countdown is over.
struct Road : PartScene {
  Road() : PartScene({game::buildRoadObjects}) {
    start();
    bm().faza_Game = game::kRunPhase;
    frames(1);
  }
  bool shown(int kind, int slot) { return scene.get(segment(kind, slot)).sprite()->enabled; }
  float y(int kind, int slot) { return scene.get(segment(kind, slot)).transform.y; }
  game::DorogaState& d() { return shared.Doroga; }
};

TEST(Road, EveryRunStartsOnTwoAsphaltSegmentsWhateverTheLastRunShowed) {
  Road r;
  r.bm().speedCar = 800;
  r.frames(200, 0.1f);  // many wraps
  r.d().Element_D1 = 2;
  r.d().Element_D2 = 4;
  r.d().Element_D1Y = -300;
  r.bm().faza_Game = game::kMenuPhase;
  r.frames(1);
  for (int kind = 1; kind <= 4; ++kind)
    for (int slot = 1; slot <= 2; ++slot) EXPECT_FALSE(r.shown(kind, slot)) << segment(kind, slot) << " in the menu";

  r.bm().faza_Game = game::kRunPhase;  // as the start button sets it
  r.bm().speedCar = 0;
  r.bm().timeStart = 3;
  r.frames(1);
  EXPECT_EQ(r.d().Element_D1, 1);
  EXPECT_EQ(r.d().Element_D2, 1);
  EXPECT_FLOAT_EQ(r.d().Element_D1Y, 0);
  EXPECT_FLOAT_EQ(r.d().Element_D2Y, 800);
  for (int kind = 1; kind <= 4; ++kind)
    for (int slot = 1; slot <= 2; ++slot)
      EXPECT_EQ(r.shown(kind, slot), kind == 1) << segment(kind, slot);
  EXPECT_FLOAT_EQ(r.y(1, 1), 0);
  EXPECT_FLOAT_EQ(r.y(1, 2), 800);
}

TEST(Road, SpeedLawDrivesBrakesAndCaps) {
  struct Case {
    const char* what;
    float speed;
    float timeStart;
    int condition;
    float dt;
    float expected;
  };
  const Case cases[] = {
      {"below 300 climbs at 300 a second", 100, 0, 20, 0.02f, 106},
      {"the step that reaches 300 also gains 7 a second", 298, 0, 20, 0.02f, 304 + 0.14f},
      {"from 300 on it gains 7 a second", 500, 0, 20, 0.02f, 500.14f},
      {"capped at 800", 799.99f, 0, 20, 0.02f, 800},
      {"held at 800", 800, 0, 20, 0.02f, 800},
      {"below zero after a knock it climbs again", -20, 0, 20, 0.02f, -14},
      {"the countdown brakes", 50, 1.5f, 20, 0.02f, 44},
      {"the countdown holds a standing car at 0", 0, 1.5f, 20, 0.02f, 0},
      {"a wreck brakes at 300 a second", 800, 0, 0, 0.02f, 794},
      {"a wreck sets a speed at or below 0 to exactly 0", -3, 0, 0, 0.02f, 0},
      {"a wreck's last braking step stops at exactly 0", 4, 0, 0, 0.02f, 0},
      {"the countdown's last braking step stops at exactly 0", 1, 2.0f, 20, 0.02f, 0},
  };
  for (const Case& c : cases) {
    Road r;
    r.bm().speedCar = c.speed;
    r.bm().timeStart = c.timeStart;
    r.bm().isprCar = c.condition;
    r.frames(1, c.dt);
    EXPECT_NEAR(r.bm().speedCar, c.expected, 1e-3f) << c.what;
  }
}

TEST(Road, ScrollsAndCountsWholeUnitsEveryFrame) {
  struct Case {
    float speed;
    float dt;
    int perFrame;
  };
  // The fraction of a unit is dropped every frame; the speed law runs first
  // (50 becomes 55, 61 becomes 66).
  for (const Case c : {Case{800, 1.0f / 60, 13}, Case{50, 1.0f / 60, 0}, Case{61, 1.0f / 60, 1}, Case{300, 0.1f, 30}}) {
    Road r;
    r.bm().speedCar = c.speed;
    r.bm().proDistance = 1000;
    const float before = r.d().Element_D1Y;
    r.frames(1, c.dt);
    const float moved = r.bm().speedCar * c.dt;  // the law has run first
    EXPECT_EQ(r.bm().proDistance, 1000 + c.perFrame) << "speed " << c.speed;
    EXPECT_NEAR(r.d().Element_D1Y, before - moved, 1e-3f);
    EXPECT_FLOAT_EQ(r.d().Element_D2Y, r.d().Element_D1Y + 800);
    EXPECT_FLOAT_EQ(r.y(1, 1), r.d().Element_D1Y);
    EXPECT_FLOAT_EQ(r.y(1, 2), r.d().Element_D2Y);
  }
}

// A speed or distance set far out of range (by the scripted mode) holds the
// distance at an int's limits instead of wrapping round or worse.
TEST(Road, TheDistanceHoldsAtAnIntsLimits) {
  constexpr int kMax = std::numeric_limits<int>::max();
  constexpr int kMin = std::numeric_limits<int>::min();
  struct Case {
    float speed;
    int distance;
    float dt;
    int expected;
  };
  const Case cases[] = {
      {800, kMax, 1.0f / 60, kMax},
      {800, kMax - 600, 1.0f, kMax},
      {800, kMax - 900, 1.0f, kMax - 100},
      {-3.4e38f, 0, 1.0f / 60, kMin},
      {-3.4e38f, kMax, 1.0f / 60, kMin},
      {-800, kMin, 1.0f / 60, kMin},
  };
  for (const Case& c : cases) {
    Road r;
    r.bm().timeStart = 0;
    r.bm().isprCar = 20;
    r.bm().speedCar = c.speed;
    r.bm().proDistance = c.distance;
    r.frames(1, c.dt);
    EXPECT_EQ(r.bm().proDistance, c.expected) << "speed " << c.speed << " from " << c.distance;
  }
}

TEST(Road, AWrapCarriesTheOvershootSoTheRoadStaysSeamless) {
  Road r;
  r.d().Element_D1Y = -795;
  r.d().Element_D2Y = 5;
  r.bm().speedCar = 800;
  r.frames(1, 0.0125f);  // 10 units: -795 to -805
  EXPECT_FLOAT_EQ(r.d().Element_D1Y, -5);
  EXPECT_FLOAT_EQ(r.d().Element_D2Y, 795);
  EXPECT_FLOAT_EQ(r.y(r.d().Element_D1, 1), -5);
  EXPECT_FLOAT_EQ(r.y(r.d().Element_D2, 2), 795);
}

TEST(Road, StandsStillWhileTheStopDialogIsOpen) {
  Road r;
  r.bm().speedCar = 500;
  r.frames(5);
  r.bm().opros_Stop = true;
  const game::DorogaState before = r.d();
  const int distance = r.bm().proDistance;
  r.frames(30);
  EXPECT_FLOAT_EQ(r.bm().speedCar, 500 + 5 * 7 * 0.02f);
  EXPECT_EQ(r.bm().proDistance, distance);
  EXPECT_FLOAT_EQ(r.d().Element_D1Y, before.Element_D1Y);
}

// Over thousands of wraps: each new upper segment follows the table from the
// new lower one, the requests come exactly where a crossing or a sand patch
// may appear, and only the two current segments are shown, in place.
TEST(Road, SegmentKindsFollowTheTableWithTheirRequests) {
  Road r;
  r.bm().speedCar = 800;
  int after[5][5] = {};
  int wraps = 0;
  for (int f = 0; f < 8000; ++f) {
    const int lower = r.d().Element_D2;  // becomes the lower one at the wrap
    const float y = r.d().Element_D1Y;
    r.shared.Perehod.newGenerate = false;
    r.shared.Pesok.newGenerate = false;
    r.frames(1, 0.5f);  // 400 units a frame: a wrap every other frame
    const bool wrapped = r.d().Element_D1Y > y;
    if (!wrapped) {
      EXPECT_FALSE(r.shared.Perehod.newGenerate);
      EXPECT_FALSE(r.shared.Pesok.newGenerate);
      continue;
    }
    ++wraps;
    const int d1 = r.d().Element_D1, d2 = r.d().Element_D2;
    ASSERT_EQ(d1, lower);
    ASSERT_TRUE(d2 >= 1 && d2 <= 4);
    ++after[d1][d2];
    EXPECT_EQ(r.shared.Perehod.newGenerate, d1 == 1 && d2 == 1) << d1 << " then " << d2;
    EXPECT_EQ(r.shared.Pesok.newGenerate, d2 == 2) << d1 << " then " << d2;
    for (int kind = 1; kind <= 4; ++kind) {
      ASSERT_EQ(r.shown(kind, 1), kind == d1);
      ASSERT_EQ(r.shown(kind, 2), kind == d2);
    }
    ASSERT_FLOAT_EQ(r.y(d1, 1), r.d().Element_D1Y);
    ASSERT_FLOAT_EQ(r.y(d2, 2), r.d().Element_D2Y);
  }
  EXPECT_GT(wraps, 3900);
  // Only these follow each other.
  for (int a = 1; a <= 4; ++a)
    for (int b = 1; b <= 4; ++b) {
      const bool allowed = (a == 1 && (b == 1 || b == 3)) || (a == 2 && (b == 2 || b == 4)) || (a == 3 && b == 2) ||
                           (a == 4 && b == 1);
      if (!allowed) {
        EXPECT_EQ(after[a][b], 0) << a << " then " << b;
      }
    }
  // A transition after 1 in 13 asphalt segments and 1 in 7 gravel ones.
  const double fromAsphalt = after[1][1] + after[1][3], fromGravel = after[2][2] + after[2][4];
  ASSERT_GT(fromAsphalt, 1000);
  ASSERT_GT(fromGravel, 500);
  EXPECT_NEAR(after[1][3] / fromAsphalt, 1.0 / 13, 0.03);
  EXPECT_NEAR(after[2][4] / fromGravel, 1.0 / 7, 0.05);
}

TEST(Road, InTheGameTheCarStandsForTheCountdownThenReaches300InASecondAndNeverPasses800) {
  TestGameOptions o;
  o.traffic = false;
  o.hazards = false;
  RunGame g(o);
  g.pressStart();
  int frames = 1;
  while (g.bm().speedCar == 0.0f && frames < 400) {
    EXPECT_EQ(g.bm().proDistance, 0);
    EXPECT_FLOAT_EQ(g.shared().Doroga.Element_D1Y, 0);
    g.frames(1);
    ++frames;
  }
  // The road starts in the frame that ends the countdown or the next one.
  EXPECT_GE(frames, 180);
  EXPECT_LE(frames, 183);
  EXPECT_FLOAT_EQ(g.bm().speedCar, 5);  // one frame at 300 a second
  g.frames(59);
  EXPECT_GE(g.bm().speedCar, 300);
  EXPECT_LE(g.bm().speedCar, 300 + 7.0f / 60 + 1e-3f);

  float top = 0;
  for (int f = 0; f < 75 * 60; ++f) {
    g.frames(1);
    top = std::max(top, g.bm().speedCar);
  }
  EXPECT_FLOAT_EQ(top, 800);
  EXPECT_FLOAT_EQ(g.bm().speedCar, 800);
}

// The distance rated and stored as a record is the one driven: braking never
// runs the road backwards, not even by the last step's remainder, from any
// speed the wreck may come at.
TEST(Road, AWreckBrakesTheRoadToExactly0AndTheDistanceNeverFalls) {
  for (const float from : {800.0f, 780.0f, 653.37f, 300.0f}) {
    SCOPED_TRACE(testing::Message() << "from " << from);
    Road r;
    r.bm().speedCar = from;
    r.bm().isprCar = 0;
    int frames = 0;
    int lastDistance = r.bm().proDistance;
    while (r.bm().speedCar != 0.0f && frames < 1000) {
      r.frames(1, 1.0f / 60);
      ++frames;
      ASSERT_GE(r.bm().speedCar, 0.0f) << "frame " << frames;
      ASSERT_GE(r.bm().proDistance, lastDistance) << "frame " << frames;
      lastDistance = r.bm().proDistance;
    }
    EXPECT_NEAR(frames / 60.0, from / 300.0, 2.0 / 60);
    const float y = r.d().Element_D1Y;
    const int distance = r.bm().proDistance;
    r.frames(30);
    EXPECT_EQ(r.bm().speedCar, 0.0f);
    EXPECT_FLOAT_EQ(r.d().Element_D1Y, y);
    EXPECT_EQ(r.bm().proDistance, distance);
  }
}

}  // namespace
}  // namespace vk
