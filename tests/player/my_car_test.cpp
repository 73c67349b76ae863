#include <gtest/gtest.h>

#include "player_fixture.h"

namespace vk {
namespace {

using test::Player;

// The pointer rests outside the steering zone, so the control holds the
// heading while the car moves by it.
TEST(MyCar, MovesSidewaysByItsHeadingWithinTheRoadEdgesAndHeadingLimits) {
  struct Case {
    const char* what;
    float x, heading, speed;
    float expectedX, expectedHeading;
  };
  const Case cases[] = {
      {"past the right edge", 175, -30, 600, 180, 0},
      {"past the left edge", -175, 30, 600, -180, 0},
      {"45 degrees at 800 is 600 a second to the left", 0, 45, 800, -12, 45},
      {"and to the right", 0, -45, 800, 12, -45},
      {"up to the edge exactly", 179, -1, 60, 179.02f, -1},
      {"a heading past the limit moves the car, then is clamped", 10, 52, 100, 10 - 0.02f * 100 * 52 / 60, 45},
      {"clamped below", 0, -60, 0, 0, -45},
      {"standing", 30, 20, 0, 30, 20},
  };
  for (const Case& c : cases) {
    Player p;
    p.hold(0.5f, 0.5f);
    p.startRun();
    p.bm().carX = c.x;
    p.bm().ugolPovorota = c.heading;
    p.bm().speedCar = c.speed;
    p.frames(1, 0.02f);
    EXPECT_NEAR(p.bm().carX, c.expectedX, 1e-3f) << c.what;
    EXPECT_FLOAT_EQ(p.bm().ugolPovorota, c.expectedHeading) << c.what;
    EXPECT_FLOAT_EQ(p.car().x, p.bm().carX) << c.what;
    EXPECT_FLOAT_EQ(p.car().y, -230) << c.what;
    EXPECT_FLOAT_EQ(p.car().rotation, c.expectedHeading) << c.what;
  }
}

TEST(MyCar, HoldsStillWhileTheStopDialogIsOpen) {
  Player p;
  p.startRun();
  p.bm().carX = 50;
  p.bm().ugolPovorota = 30;
  p.bm().speedCar = 500;
  p.bm().opros_Stop = true;
  p.frames(20);
  EXPECT_FLOAT_EQ(p.bm().carX, 50);
  EXPECT_FLOAT_EQ(p.bm().ugolPovorota, 30);
}

TEST(MyCar, TakesTheBodyBoxAndDeflectionOfItsTypeAndColour) {
  struct Case {
    int type, colour;
    const char *body, *wreck, *shadow;
    Vec2 size, offset;
    int step;
  };
  const Case cases[] = {
      {1, 4, "Car_LZ", "Car_LR", "Car_LT", {0.3f, 0.7f}, {0, 0.17f}, 8},
      {2, 3, "Car_DS", "Car_DR", "Car_DT", {0.3f, 0.7f}, {0, 0.18f}, 6},
      {3, 2, "Car_GJ", "Car_GR", "Car_GT", {0.32f, 0.85f}, {0, 0.28f}, 4},
      {4, 1, "Car_AK", "Car_AR", "Car_AT", {0.38f, 1.12f}, {0, 0.3f}, 3},
  };
  for (const Case& c : cases) {
    Player p;
    p.startRun(c.type, c.colour);
    EXPECT_EQ(p.spriteName("My_Car"), c.body);
    EXPECT_TRUE(p.scene.get("My_Car").sprite()->enabled);
    const TriggerBox& box = *p.scene.get("My_Car").box();
    EXPECT_FLOAT_EQ(box.size.x, c.size.x) << c.body;
    EXPECT_FLOAT_EQ(box.size.y, c.size.y) << c.body;
    EXPECT_FLOAT_EQ(box.offset.x, c.offset.x) << c.body;
    EXPECT_FLOAT_EQ(box.offset.y, c.offset.y) << c.body;
    EXPECT_EQ(p.myCar().ugolOtbros, c.step) << c.body;
    EXPECT_EQ(p.spriteName("MyCarTen"), c.shadow);

    // Wrecked from the explosion's third picture on.
    p.bm().isprCar = 0;
    p.shared.Vzriv.frame_Vzriv = 2;
    p.frames(1);
    EXPECT_EQ(p.spriteName("My_Car"), c.body);
    p.shared.Vzriv.frame_Vzriv = 3;
    p.frames(1);
    EXPECT_EQ(p.spriteName("My_Car"), c.wreck);
  }
}

TEST(MyCar, ATypeOrColourOutOfRangeLeavesWhatWasThere) {
  struct Case {
    int type, colour;
    const char* body;
    float boxOffset;
    int step;
  };
  // The scene starts with the sedan's box and the red sedan.
  const Case cases[] = {{0, 0, "Car_LK", 0.17f, 0}, {5, 2, "Car_LK", 0.17f, 0}, {3, 5, "Car_LK", 0.28f, 4}};
  for (const Case& c : cases) {
    Player p;
    p.startRun(c.type, c.colour);
    EXPECT_EQ(p.spriteName("My_Car"), c.body) << c.type << "/" << c.colour;
    EXPECT_FLOAT_EQ(p.scene.get("My_Car").box()->offset.y, c.boxOffset) << c.type << "/" << c.colour;
    EXPECT_EQ(p.myCar().ugolOtbros, c.step) << c.type << "/" << c.colour;
  }
}

TEST(MyCar, TheWreckNeedsAConditionOfExactly0) {
  Player p;
  p.startRun(2, 1);
  p.bm().isprCar = 1;
  p.shared.Vzriv.frame_Vzriv = 10;
  p.frames(1);
  EXPECT_EQ(p.spriteName("My_Car"), "Car_DK");
}

TEST(MyCar, CarAndShadowHideInTheMenuAndTheCarStaysWhereItWas) {
  Player p;
  p.startRun();
  p.bm().carX = -60;
  p.frames(1);
  p.bm().faza_Game = game::kMenuPhase;
  p.bm().carX = 0;  // as the next start sets it
  p.frames(1);
  EXPECT_FALSE(p.scene.get("My_Car").sprite()->enabled);
  EXPECT_FALSE(p.scene.get("MyCarTen").sprite()->enabled);
  EXPECT_FLOAT_EQ(p.car().x, -60);
}

TEST(MyCarTen, FollowsTheCarInEveryPhaseAndWhileTheDialogIsOpen) {
  struct Case {
    int phase;
    bool stop;
  };
  for (const Case c : {Case{2, false}, Case{2, true}, Case{1, false}}) {
    Player p;
    p.startRun();
    p.bm().faza_Game = c.phase;
    p.bm().opros_Stop = c.stop;
    p.bm().carX = 123;
    p.bm().ugolPovorota = -17;
    p.frames(1);
    const Transform& t = p.scene.get("MyCarTen").transform;
    EXPECT_FLOAT_EQ(t.x, 130) << c.phase << c.stop;
    EXPECT_FLOAT_EQ(t.y, -237) << c.phase << c.stop;
    EXPECT_FLOAT_EQ(t.rotation, -17) << c.phase << c.stop;
  }
}

// The light ring: the chosen type's, shown only in a run, centred on the car
// and turned with it; the traffic's cars have none.
TEST(MyCarMark, ShowsTheRingOfTheTypeUnderTheCarOnlyInARun) {
  for (int type = 1; type <= 4; ++type) {
    Player p;
    p.startRun(type);
    p.bm().carX = -150;
    p.bm().ugolPovorota = 20;
    p.frames(2);
    const std::string what = "type " + std::to_string(type);
    EXPECT_EQ(p.spriteName("MyCarMark"), std::string("Car_") + "LDGA"[type - 1] + "M") << what;
    EXPECT_TRUE(p.scene.get("MyCarMark").sprite()->enabled) << what;
    const Transform& mark = p.scene.get("MyCarMark").transform;
    EXPECT_FLOAT_EQ(mark.x, p.car().x) << what;
    EXPECT_FLOAT_EQ(mark.y, p.car().y) << what;
    EXPECT_FLOAT_EQ(mark.rotation, p.car().rotation) << what;
    EXPECT_LT(mark.depth, p.car().depth) << what << ": beneath the car";
    p.bm().faza_Game = game::kMenuPhase;
    p.frames(1);
    EXPECT_FALSE(p.scene.get("MyCarMark").sprite()->enabled) << what << ": hidden in the menu";
  }
}

}  // namespace
}  // namespace vk
