/*
 * Checks the traffic cars frame by frame against a table of start places, base speeds and respawn
 * ranges. A test sets up a run, overwrites stored car or game values, steps some frames, then
 * reads back the stored car, its scene object, box and sprite. Stored values and scene object are
 * two separate copies: the car's step works on the stored values and then copies x, y and heading
 * to the object. The start countdown holds y still, so many tests keep it running to watch one
 * effect alone. Tests that need movement set timeStart to 0 and give the player a speed.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "traffic_fixture.h"

namespace vk {
namespace {

using test::carName;
using test::Traffic;

// The member table, one lane group a line.
struct Member {
  // Selects the stored car, its script and its scene object alike. Index 5 is Car_2_3: 5 / 3 + 1
  // is the group, 5 % 3 + 1 the place in it. The two mates are indices of the same kind.
  int index;
  // The base speed is what a car has at the start of a run and after a respawn, and what it
  // settles to in between. The start place is exact; only respawns are random.
  float base, startY, startX;
  int respawnFrom, respawnTo;  // both included
  int mate1, mate2;
};
// Cars of one group share the base speed and the respawn range, and the mates of a row are the
// other two of its group. With both ends included, -159 to -118 gives 42 whole x values and 26 to
// 65 gives 40, which the respawn test counts.
const Member kMembers[] = {
    {0, 260, 400, -120, -159, -118, 1, 2}, {1, 260, 660, -155, -159, -118, 0, 2}, {2, 260, 920, -120, -159, -118, 0, 1},
    {3, 230, 490, -60, -66, -27, 4, 5},    {4, 230, 620, -45, -66, -27, 3, 5},    {5, 230, 800, -30, -66, -27, 3, 4},
    {6, 200, 410, 30, 26, 65, 7, 8},       {7, 200, 600, 45, 26, 65, 6, 8},       {8, 200, 850, 60, 26, 65, 6, 7},
    {9, 170, 420, 120, 117, 158, 10, 11},  {10, 170, 650, 130, 117, 158, 9, 11},  {11, 170, 870, 150, 117, 158, 9, 10},
};

// The body box, deflection step and sprite a car shows match its stored type
// and colour.
void expectLookOf(Traffic& t, int index, const std::string& what) {
  // The range checks have to come before the table lookup, because codeIndex turns the type into
  // an index of kCarTypes. A failing ASSERT leaves only this helper, not the test that called it,
  // so a caller that must stop has to ask for the failure itself.
  const game::TrafficCar& c = t.car(index);
  ASSERT_GE(c.tipCar, 1) << what;
  ASSERT_LE(c.tipCar, 4) << what;
  ASSERT_GE(c.cvetCar, 1) << what;
  ASSERT_LE(c.cvetCar, 4) << what;
  const game::CarType& type = game::kCarTypes[game::codeIndex(c.tipCar)];
  const TriggerBox& box = t.box(carName(index));
  EXPECT_EQ(box.size.x, type.boxSize.x) << what;
  EXPECT_EQ(box.size.y, type.boxSize.y) << what;
  EXPECT_EQ(box.offset.y, type.boxOffset.y) << what;
  EXPECT_EQ(t.carScript(index).ugolOtbros, type.ugolOtbros) << what;
  EXPECT_EQ(t.spriteName(carName(index)), test::bodySprite(c.tipCar, c.cvetCar)) << what;
}

// A run is entered here by hand rather than with startRun, so that stale values can be planted
// while the run is off.
TEST(TrafficRun, ARunPutsEveryMemberAtItsStartAtItsBaseSpeed) {
  Traffic t;
  t.start();
  t.frames(1);
  for (int i = 0; i < game::kTrafficCars; ++i) {
    t.place(i, 11, -777, 30);
    t.car(i).speedCar = 5;
    // 9 is outside 1 to 4, so the look check below passes only if the start of the run draws both
    // values anew.
    t.car(i).tipCar = t.car(i).cvetCar = 9;
  }
  t.bm().faza_Game = game::kRunPhase;
  // With the countdown on, y stays put in the first frame. Heading 0 gives no drift and a speed
  // equal to the base does not settle, so the start values can be compared exactly after a full
  // step.
  t.bm().timeStart = 3;
  t.frames(1);
  for (const Member& m : kMembers) {
    const std::string what = carName(m.index);
    const game::TrafficCar& c = t.car(m.index);
    EXPECT_EQ(c.yCar, m.startY) << what;
    EXPECT_EQ(c.xCar, m.startX) << what;
    EXPECT_EQ(c.ugolCar, 0) << what;
    EXPECT_EQ(c.speedCar, m.base) << what;
    EXPECT_EQ(c.bazSpCar, m.base) << what;
    expectLookOf(t, m.index, what);
    EXPECT_TRUE(t.object(m.index).sprite()->enabled) << what;
    const Transform& o = t.object(m.index).transform;
    EXPECT_EQ(o.x, m.startX) << what;
    EXPECT_EQ(o.y, m.startY) << what;
    EXPECT_EQ(o.rotation, 0) << what;
  }
}

TEST(TrafficRun, EveryRunDrawsANewTypeAndColour) {
  Traffic t;
  t.startRun();
  std::set<int> types, colours;
  // The frame in the menu is needed: the new draw comes with the change back into the run. If the
  // four values are equally likely, a given one is missing after 40 runs with a chance of 0.75^40,
  // about 1 in 100,000.
  for (int run = 0; run < 40; ++run) {
    t.bm().faza_Game = game::kMenuPhase;
    t.frames(1);
    t.bm().faza_Game = game::kRunPhase;
    t.frames(1);
    for (int i = 0; i < game::kTrafficCars; ++i) expectLookOf(t, i, carName(i) + " run " + std::to_string(run));
    types.insert(t.car(0).tipCar);
    colours.insert(t.car(0).cvetCar);
  }
  EXPECT_EQ(types.size(), 4u);
  EXPECT_EQ(colours.size(), 4u);
}

// The run begins with the request still set: the car brakes from its base
// speed in the very first frame.
TEST(TrafficRun, ABrakingRequestFromTheLastRunSurvivesIntoTheNext) {
  Traffic t;
  t.startRun();
  t.car(4).brakeCar = true;
  // This speed has to be lost while the request is kept. The new run starts from 230 and one frame
  // of braking takes 250 * 0.02 = 5, giving 225; a surviving 120 would end at 115.
  t.car(4).speedCar = 120;
  t.bm().faza_Game = game::kMenuPhase;
  t.frames(5);
  EXPECT_TRUE(t.car(4).brakeCar);
  t.bm().faza_Game = game::kRunPhase;
  t.frames(1);
  EXPECT_TRUE(t.car(4).brakeCar);
  EXPECT_FLOAT_EQ(t.car(4).speedCar, 225);
  // Car 3 has the same base speed but no request, so it shows what the start of a run gives
  // without braking.
  EXPECT_FALSE(t.car(3).brakeCar);
  EXPECT_EQ(t.car(3).speedCar, 230);
}

TEST(TrafficRun, LeavingTheRunHidesTheCarsAndKeepsEverythingElse) {
  Traffic t;
  t.startRun();
  t.bm().timeStart = 0;
  t.bm().speedCar = 450;
  t.car(0).ugolCar = 12;
  // Ten frames of braking take the car from 200 to 150, so the request is still set when the state
  // is saved and the menu frames could wrongly clear it.
  t.car(7).brakeCar = true;
  t.frames(10);
  // This is a copy, not a reference, so later frames cannot change what they are compared with.
  const auto before = t.bm().cars;
  Transform placed[game::kTrafficCars];
  for (int i = 0; i < game::kTrafficCars; ++i) placed[i] = t.object(i).transform;
  t.bm().faza_Game = game::kMenuPhase;
  for (int frame = 1; frame <= 20; ++frame) {
    t.frames(1);
    for (int i = 0; i < game::kTrafficCars; ++i) {
      const std::string what = carName(i) + " menu frame " + std::to_string(frame);
      test::expectSameCar(t.car(i), before[static_cast<size_t>(i)], what);
      EXPECT_FALSE(t.object(i).sprite()->enabled) << what;
      EXPECT_EQ(t.object(i).transform.x, placed[i].x) << what;
      EXPECT_EQ(t.object(i).transform.y, placed[i].y) << what;
      EXPECT_EQ(t.object(i).transform.rotation, placed[i].rotation) << what;
    }
  }
}

// Every car is in a state its step would change: held above the screen,
// waiting to respawn with both mates clear, over the heading limit, past the
// road edge, braking, above its base speed. Nothing changes, and the objects
// keep what was done to them.
TEST(TrafficRun, ThePauseChangesNothingAtAll) {
  Traffic t;
  t.startRun();
  t.bm().timeStart = 0;
  t.bm().speedCar = 300;
  // Without the pause one step would put y back to 900 and cut the heading to 45.
  t.place(0, -120, 1200, 50);
  // Without the pause x would be cut to 350, and with its mates at 0 and 100, both below 200, the
  // car would respawn.
  t.place(3, 360, -600);
  t.place(4, -45, 0);
  t.place(5, -30, 100);
  t.car(6).brakeCar = true;
  t.car(9).speedCar = 400;
  // These places differ from the stored ones, so a paused step that still copied the stored values
  // to the objects would be noticed, even if it left the stored values alone.
  for (int i = 0; i < game::kTrafficCars; ++i) t.object(i).transform = {1.0f * i, 2.0f * i, 5, 3.0f * i, 150, 150};
  t.bm().opros_Stop = true;
  const auto before = t.bm().cars;
  t.frames(10);
  for (int i = 0; i < game::kTrafficCars; ++i) {
    const std::string what = carName(i);
    test::expectSameCar(t.car(i), before[static_cast<size_t>(i)], what);
    EXPECT_EQ(t.object(i).transform.x, 1.0f * i) << what;
    EXPECT_EQ(t.object(i).transform.y, 2.0f * i) << what;
    EXPECT_EQ(t.object(i).transform.rotation, 3.0f * i) << what;
    EXPECT_TRUE(t.object(i).sprite()->enabled) << what;
  }
}

// One frame of Car_1_1 (base speed 260) from a set state.
TEST(TrafficStep, OneFrameOfMovementHoldSpeedDriftAndEdges) {
  // The inputs come first, then the expected state. The field player is the player's speed, while
  // speed is the car's own.
  struct Case {
    const char* what;
    float timeStart, player;
    float y, x, heading, speed;
    bool brake;
    float yAfter, xAfter, headingAfter, speedAfter;
    bool brakeAfter;
  };
  // At 0.02 s a frame, y changes by (own speed - player's speed) * 0.02: (260 - 500) * 0.02 = -4.8
  // takes 300 to 295.2. Settling moves the speed by 1. Drift is -heading * speed * 0.02 / 60, so
  // 30 at 260 gives -2.6. The edge and heading rows use speed 0 with a request: the step then only
  // clears the request, so neither settling nor drift blurs the limit under test.
  const Case cases[] = {
      {"down the screen by the player's speed less its own", 0, 500, 300, -120, 0, 260, false, 295.2f, -120, 0, 260,
       false},
      {"a slow player is overtaken", 0, 100, 300, -120, 0, 260, false, 303.2f, -120, 0, 260, false},
      {"level with the player stays", 0, 260, 300, -120, 0, 260, false, 300, -120, 0, 260, false},
      {"the countdown holds y", 2, 500, 300, -120, 0, 260, false, 300, -120, 0, 260, false},
      {"and the speed still settles", 2, 500, 300, -120, 0, 300, false, 300, -120, 0, 299, false},
      {"y exactly 1000 stays", 2, 0, 1000, -120, 0, 260, false, 1000, -120, 0, 260, false},
      {"above 1000 is put back to 900", 2, 0, 1000.5f, -120, 0, 260, false, 900, -120, 0, 260, false},
      {"driving past 1000", 0, 0, 998, -120, 0, 260, false, 900, -120, 0, 260, false},
      {"braking at 250 a second", 2, 0, 300, -120, 0, 260, true, 300, -120, 0, 255, true},
      {"braking past zero keeps the request for one more frame", 2, 0, 300, -120, 0, 3, true, 300, -120, 0, -2, true},
      {"braking at exactly 0 only clears the request", 2, 0, 300, -120, 0, 0, true, 300, -120, 0, 0, false},
      {"and below 0 too", 2, 0, 300, -120, 0, -40, true, 300, -120, 0, -40, false},
      {"exactly the base speed is kept", 2, 0, 300, -120, 0, 260, false, 300, -120, 0, 260, false},
      {"above the base falls at 50 a second", 2, 0, 300, -120, 0, 300, false, 300, -120, 0, 299, false},
      {"below the base rises at 50 a second", 2, 0, 300, -120, 0, 100, false, 300, -120, 0, 101, false},
      {"just above the base settles back above it", 2, 0, 300, -120, 0, 260.5f, false, 300, -120, 0, 260.5f, false},
      {"just below the base overshoots", 2, 0, 300, -120, 0, 259.5f, false, 300, -120, 0, 260.5f, false},
      {"a positive heading drifts to smaller x", 2, 0, 300, -120, 30, 260, false, 300, -122.6f, 30, 260, false},
      {"a negative heading to larger x", 2, 0, 300, -120, -45, 260, false, 300, -116.1f, -45, 260, false},
      {"the drift uses the settled speed", 2, 0, 300, 0, 30, 300, false, 300, -2.99f, 30, 299, false},
      {"a negative speed reverses the drift", 2, 0, 300, 0, 30, -60, true, 300, 0.6f, 30, -60, false},
      {"the drift uses a heading past the limit, then it is clamped", 2, 0, 300, 0, 60, 260, false, 300, -5.2f, 45, 260,
       false},
      {"x exactly -350 keeps the heading", 2, 0, 300, -350, 10, 0, true, 300, -350, 10, 0, false},
      {"x exactly 350 keeps the heading", 2, 0, 300, 350, -10, 0, true, 300, 350, -10, 0, false},
      {"beyond -350 is clamped and straightened", 2, 0, 300, -350.5f, 10, 0, true, 300, -350, 0, 0, false},
      {"beyond 350 is clamped and straightened", 2, 0, 300, 350.5f, -10, 0, true, 300, 350, 0, 0, false},
      {"drifting over the edge", 2, 0, 300, -349, 30, 260, false, 300, -350, 0, 260, false},
      {"a heading of exactly 45 stays", 2, 0, 300, 0, 45, 0, true, 300, 0, 45, 0, false},
      {"a heading of exactly -45 stays", 2, 0, 300, 0, -45, 0, true, 300, 0, -45, 0, false},
      {"beyond 45 is clamped", 2, 0, 300, 0, 45.5f, 0, true, 300, 0, 45, 0, false},
      {"beyond -45 is clamped", 2, 0, 300, 0, -45.5f, 0, true, 300, 0, -45, 0, false},
  };
  for (const Case& c : cases) {
    // A new fixture for each row keeps the speed, request or heading left by one row out of the
    // next.
    Traffic t;
    t.startRun();
    t.bm().timeStart = c.timeStart;
    t.bm().speedCar = c.player;
    t.place(0, c.x, c.y, c.heading);
    t.car(0).speedCar = c.speed;
    t.car(0).brakeCar = c.brake;
    t.frames(1);
    const game::TrafficCar& car = t.car(0);
    EXPECT_FLOAT_EQ(car.yCar, c.yAfter) << c.what;
    EXPECT_NEAR(car.xCar, c.xAfter, 1e-4f) << c.what;
    EXPECT_FLOAT_EQ(car.ugolCar, c.headingAfter) << c.what;
    EXPECT_NEAR(car.speedCar, c.speedAfter, 1e-4f) << c.what;
    EXPECT_EQ(car.brakeCar, c.brakeAfter) << c.what;
    const Transform& o = t.object(0).transform;
    // The object must show the values after clamping, so it is compared with the stored car and
    // not with the inputs.
    EXPECT_EQ(o.x, car.xCar) << c.what;
    EXPECT_EQ(o.y, car.yCar) << c.what;
    EXPECT_EQ(o.rotation, car.ugolCar) << c.what;
  }
}

// From 300 down to the base speed of 260 takes 40 frames of 0.02 s, from 100
// up to it 160, and there each car stays.
TEST(TrafficStep, TheSpeedSettlesToTheBaseAndStays) {
  Traffic t;
  t.startRun();
  t.car(0).speedCar = 300;
  // Car 11 has base speed 170, so from 10 it needs 160 steps of 1. The frames below add up to
  // that: 39 + 1 + 120.
  t.car(11).speedCar = 10;
  t.frames(39);
  EXPECT_NEAR(t.car(0).speedCar, 261, 1e-3f);
  t.frames(1);
  EXPECT_NEAR(t.car(0).speedCar, 260, 1e-3f);
  t.frames(120);
  EXPECT_NEAR(t.car(11).speedCar, 170, 1e-3f);
  // Further frames show that a car at its base does not swing around it. The tolerance covers the
  // rounding of many small float additions.
  t.frames(100);
  EXPECT_NEAR(t.car(0).speedCar, 260, 1e-3f);
  EXPECT_NEAR(t.car(11).speedCar, 170, 1e-3f);
}

TEST(TrafficStep, WithThePlayerStandingEveryCarIsHeldBetween900And1000) {
  Traffic t;
  t.startRun();
  t.bm().timeStart = 0;
  t.bm().speedCar = 0;
  // With the player at 0 a car climbs by its base speed * 0.02 a frame. Even the slowest gets to
  // the limit in time: from 420 at 3.4 a frame it passes 1000 in frame 171 and is put back to 900.
  for (int frame = 0; frame < 300; ++frame) {
    t.frames(1);
    for (int i = 0; i < game::kTrafficCars; ++i) ASSERT_LE(t.car(i).yCar, 1000) << carName(i) << " " << frame;
  }
  for (int i = 0; i < game::kTrafficCars; ++i) {
    EXPECT_GT(t.car(i).yCar, 900) << carName(i);
    EXPECT_EQ(t.object(i).transform.y, t.car(i).yCar) << carName(i);
  }
}

TEST(TrafficLook, NewAvtoAppliesTheTypeAndColour) {
  struct Case {
    int type, colour;
    const char* sprite;
    Vec2 size, offset;
    int step;
  };
  // In the sprite name the first letter after the underscore follows the type (L, D, G, A for 1 to
  // 4) and the second the colour (K, J, S, Z). All rows use one car, so each look must fully
  // replace the one before it.
  const Case cases[] = {
      {1, 4, "Car_LZ", {0.3f, 0.7f}, {0, 0.17f}, 8},   {1, 1, "Car_LK", {0.3f, 0.7f}, {0, 0.17f}, 8},
      {2, 3, "Car_DS", {0.3f, 0.7f}, {0, 0.18f}, 6},   {2, 2, "Car_DJ", {0.3f, 0.7f}, {0, 0.18f}, 6},
      {3, 2, "Car_GJ", {0.32f, 0.85f}, {0, 0.28f}, 4}, {3, 3, "Car_GS", {0.32f, 0.85f}, {0, 0.28f}, 4},
      {4, 1, "Car_AK", {0.38f, 1.12f}, {0, 0.3f}, 3},  {4, 4, "Car_AZ", {0.38f, 1.12f}, {0, 0.3f}, 3},
  };
  Traffic t;
  t.startRun();
  for (const Case& c : cases) {
    t.setLook(5, c.type, c.colour);
    const TriggerBox& box = t.box("Car_2_3");
    EXPECT_FLOAT_EQ(box.size.x, c.size.x) << c.sprite;
    EXPECT_FLOAT_EQ(box.size.y, c.size.y) << c.sprite;
    EXPECT_FLOAT_EQ(box.offset.x, c.offset.x) << c.sprite;
    EXPECT_FLOAT_EQ(box.offset.y, c.offset.y) << c.sprite;
    EXPECT_EQ(t.carScript(5).ugolOtbros, c.step) << c.sprite;
    EXPECT_EQ(t.spriteName("Car_2_3"), c.sprite);
  }
}

TEST(TrafficLook, ATypeOrColourOutsideOneToFourChangesNothingOfIt) {
  struct Case {
    int type, colour;
    int stepAfter;
    const char* spriteAfter;
    float boxHeightAfter;
  };
  // From a sedan of colour 3: Car_LS, step 8, box 0.7 long.
  const Case cases[] = {
      {0, 2, 8, "Car_LS", 0.7f},  {5, 2, 8, "Car_LS", 0.7f},  {-1, 1, 8, "Car_LS", 0.7f},
      {4, 0, 3, "Car_LS", 1.12f}, {4, 5, 3, "Car_LS", 1.12f}, {3, -2, 4, "Car_LS", 0.85f},
  };
  for (const Case& c : cases) {
    Traffic t;
    t.startRun();
    // Gives a known look to fall back on. A bad type then leaves step, box and sprite as they
    // were, even with a good colour. A good type with a bad colour still changes step and box and
    // keeps only the sprite: type 4 with colour 0 gives step 3 and height 1.12, but Car_LS.
    t.setLook(0, 1, 3);
    t.setLook(0, c.type, c.colour);
    const std::string what = std::to_string(c.type) + "/" + std::to_string(c.colour);
    EXPECT_EQ(t.carScript(0).ugolOtbros, c.stepAfter) << what;
    EXPECT_EQ(t.spriteName("Car_1_1"), c.spriteAfter) << what;
    EXPECT_FLOAT_EQ(t.box("Car_1_1").size.y, c.boxHeightAfter) << what;
  }
}

// The countdown keeps every other car where it is; the car under test stands
// at y and sees its two mates at their y.
TEST(TrafficRespawn, AtMinus500OnlyWhenBothMatesAreBelow200) {
  struct Case {
    float y, mate1, mate2;
    bool respawns;
  };
  // The car's own limit includes -500, while a mate at exactly 200 still blocks. One blocking mate
  // is enough, whichever of the two it is.
  const Case cases[] = {
      {-500, 199.99f, 0, true}, {-700, 150, -300, true}, {-499.99f, 0, 0, false},
      {-500, 200, 0, false},    {-500, 0, 200, false},   {-900, 200, 200, false},
  };
  for (const Member& m : kMembers) {
    for (const Case& c : cases) {
      Traffic t;
      t.startRun();
      // 500 is above the mates' limit of 200, so if cars of other groups counted, no row could
      // respawn.
      for (int i = 0; i < game::kTrafficCars; ++i) t.place(i, 0, 500);  // the other groups do not count
      t.place(m.index, m.startX, c.y);
      t.place(m.mate1, 0, c.mate1);
      t.place(m.mate2, 0, c.mate2);
      const game::TrafficCar before = t.car(m.index);
      t.frames(1);
      const std::string what = carName(m.index) + " at " + std::to_string(c.y) + " mates at " +
                               std::to_string(c.mate1) + ", " + std::to_string(c.mate2);
      if (c.respawns) {
        EXPECT_GE(t.car(m.index).yCar, 501) << what;
      } else {
        // Standing at its base speed in the countdown, a waiting car has nothing else to change,
        // so the whole stored state can be compared.
        test::expectSameCar(t.car(m.index), before, what);
      }
    }
  }
}

// Many respawns of every member, each from a car braking, turned and of a
// type and colour no respawn gives.
TEST(TrafficRespawn, TheNewCarOfEveryMember) {
  // Enough draws to meet both ends of the ranges. y has 199 whole values from 501 to 699; if they
  // are equally likely, a given one is missed with a chance of (198 / 199)^2000, about 4 in
  // 100,000.
  constexpr int kRespawns = 2000;
  for (const Member& m : kMembers) {
    Traffic t(100 + static_cast<std::uint64_t>(m.index));
    t.startRun();
    // Both mates are below 200, so they let the car respawn, and above -500, so they do not
    // respawn themselves and block it. The countdown keeps them there for all the rounds.
    t.place(m.mate1, 0, 100);
    t.place(m.mate2, 0, -400);
    std::set<int> types, colours;
    std::set<float> xs, ys;
    for (int n = 0; n < kRespawns; ++n) {
      t.place(m.index, 0, -500.0f - static_cast<float>(n % 3) * 100.0f, 20);
      // A reference, so the checks after the frame read the new car through it.
      game::TrafficCar& c = t.car(m.index);
      c.speedCar = 40;
      c.brakeCar = true;
      c.tipCar = c.cvetCar = 7;
      t.frames(1);
      const std::string what = carName(m.index) + " respawn " + std::to_string(n);
      ASSERT_EQ(c.yCar, static_cast<float>(static_cast<int>(c.yCar))) << what;
      ASSERT_EQ(c.xCar, static_cast<float>(static_cast<int>(c.xCar))) << what;
      ASSERT_GE(c.yCar, 501) << what;
      ASSERT_LE(c.yCar, 699) << what;
      ASSERT_GE(c.xCar, m.respawnFrom) << what;
      ASSERT_LE(c.xCar, m.respawnTo) << what;
      ASSERT_EQ(c.ugolCar, 0) << what;
      ASSERT_EQ(c.speedCar, m.base) << what;
      ASSERT_FALSE(c.brakeCar) << what;
      expectLookOf(t, m.index, what);
      // Stops at the first bad respawn; the look check reports failures without ending this test,
      // which would otherwise go on for up to 2000 rounds.
      ASSERT_FALSE(testing::Test::HasFailure()) << what;
      types.insert(c.tipCar);
      colours.insert(c.cvetCar);
      xs.insert(c.xCar);
      ys.insert(c.yCar);
    }
    const std::string what = carName(m.index);
    EXPECT_EQ(types.size(), 4u) << what;
    EXPECT_EQ(colours.size(), 4u) << what;
    EXPECT_EQ(xs.size(), static_cast<size_t>(m.respawnTo - m.respawnFrom + 1)) << what;
    EXPECT_EQ(*xs.begin(), m.respawnFrom) << what;
    EXPECT_EQ(*xs.rbegin(), m.respawnTo) << what;
    EXPECT_EQ(*ys.begin(), 501) << what;
    EXPECT_EQ(*ys.rbegin(), 699) << what;
  }
}

// Whichever of three waiting mates runs first comes back and blocks the
// other two until it is down below 200 again.
TEST(TrafficRespawn, OneCarOfALaneGroupAtATime) {
  for (std::uint64_t seed = 1; seed <= 12; ++seed) {
    Traffic t(seed);
    t.startRun();
    for (int member = 0; member < 3; ++member) t.place(6 + member, 45, -500);
    // Frames 2 and 3 matter as much as the first: the countdown holds the returned car above 500,
    // so its mates must keep waiting.
    for (int frame = 1; frame <= 3; ++frame) {
      t.frames(1);
      int back = 0;
      // Adds 1 for a car that is back, as a respawn lands at 501 or higher and a waiting car is
      // still at -500.
      for (int member = 0; member < 3; ++member) back += t.car(6 + member).yCar > 500;
      EXPECT_EQ(back, 1) << "seed " << seed << " frame " << frame;
    }
  }
}

// The group moves down at 40 a second; Car_1_3 from 210 passes 200 in the
// 13th frame, so Car_1_1 waits, moving with the others, until the 13th or the
// 14th frame.
TEST(TrafficRespawn, ACarBelowTheScreenWaitsForItsMates) {
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    Traffic t(seed);
    t.startRun();
    t.bm().timeStart = 0;
    t.bm().speedCar = 300;
    t.place(0, -130, -600);
    t.place(1, -150, 100);
    t.place(2, -120, 210);
    const int type = t.car(0).tipCar;
    // Each frame takes (260 - 300) * 0.02 = -0.8. After 12 frames Car_1_3 is at 200.4, still
    // blocking, and the waiting car has gone from -600 to -609.6.
    t.frames(12);
    EXPECT_NEAR(t.car(0).yCar, -609.6f, 1e-3f) << seed;
    EXPECT_EQ(t.car(0).xCar, -130) << seed;
    EXPECT_EQ(t.car(0).tipCar, type) << seed;
    t.frames(2);
    // The limit is below 501 because the car may already have moved down again: 501 less two steps
    // of 0.8 is 499.4.
    EXPECT_GT(t.car(0).yCar, 499) << seed;
    EXPECT_LT(t.car(0).yCar, 700) << seed;
    EXPECT_GE(t.car(0).xCar, -159) << seed;
    EXPECT_LE(t.car(0).xCar, -118) << seed;
  }
}

}  // namespace
}  // namespace vk
