#include <gtest/gtest.h>

#include <set>
#include <string>

#include "scene/scene_helpers.h"
#include "traffic_fixture.h"

namespace vk {
namespace {

using test::carName;
using test::shadowName;
using test::shadowSprite;
using test::Traffic;

TEST(TrafficShadow, ShowsTheShadowOfItsCarsType) {
  struct Case {
    int type;
    const char* sprite;
  };
  // In this order: a type outside 1 ... 4 keeps the last one.
  const Case cases[] = {{1, "Car_LT"}, {2, "Car_DT"}, {3, "Car_GT"},  {4, "Car_AT"},
                        {0, "Car_AT"}, {5, "Car_AT"}, {-1, "Car_AT"}, {3, "Car_GT"}};
  Traffic t;
  t.startRun();
  for (const Case& c : cases) {
    t.car(8).tipCar = c.type;
    t.frames(1);
    EXPECT_EQ(t.spriteName("Car_3_3_Ten"), c.sprite) << c.type;
    EXPECT_TRUE(t.shadow(8).sprite()->enabled) << c.type;
  }
}

// The shadow's step runs before its car's activation in the first frame of
// the first run: the car has no type yet.
TEST(TrafficShadow, ActiveBeforeItsCarWasEverActivatedItKeepsItsSpriteForAFrame) {
  Traffic t;
  t.start();
  t.frames(1);
  EXPECT_FALSE(t.shadow(0).sprite()->enabled);
  t.shadow(0).sprite()->sprite = t.assets.sprite("Car_GT");
  t.bm().faza_Game = game::kRunPhase;
  t.bm().timeStart = 3;
  ASSERT_EQ(t.car(0).tipCar, 0);
  t.shadowScript(0).perFrame(t.engine->context());
  EXPECT_TRUE(t.shadow(0).sprite()->enabled);
  EXPECT_EQ(t.spriteName("Car_1_1_Ten"), "Car_GT");
  t.frames(2);
  ASSERT_GE(t.car(0).tipCar, 1);
  EXPECT_EQ(t.spriteName("Car_1_1_Ten"), shadowSprite(t.car(0).tipCar));
}

TEST(TrafficShadow, FollowsTheTypeOfARespawnedCar) {
  Traffic t;
  t.startRun();
  t.place(10, 130, 0);
  t.place(11, 150, 0);
  std::set<std::string> shown;
  for (int n = 0; n < 40; ++n) {
    t.place(9, 120, -500);
    t.frames(1);
    ASSERT_GT(t.car(9).yCar, 500) << n;
    t.frames(1);
    EXPECT_EQ(t.spriteName("Car_4_1_Ten"), shadowSprite(t.car(9).tipCar)) << n;
    shown.insert(t.spriteName("Car_4_1_Ten"));
  }
  EXPECT_EQ(shown.size(), 4u);
}

// The shadow has no pause or countdown of its own: it copies the stored
// values whenever the run is on.
TEST(TrafficShadow, StandsSevenRightAndSevenBelowItsCarTurnedWithIt) {
  struct Case {
    const char* what;
    bool paused;
    float x, y, heading;
  };
  const Case cases[] = {
      {"paused", true, 100, 300, 20},
      {"paused, past the limits", true, -360, 1200, -50},
      {"in the countdown", false, -50, 1000, 0},
  };
  for (const Case& c : cases) {
    Traffic t;
    t.startRun();
    t.bm().opros_Stop = c.paused;
    t.place(7, c.x, c.y, c.heading);
    t.frames(1);
    const Transform& s = t.shadow(7).transform;
    EXPECT_FLOAT_EQ(s.x, c.x + 7) << c.what;
    EXPECT_FLOAT_EQ(s.y, c.y - 7) << c.what;
    EXPECT_FLOAT_EQ(s.rotation, c.heading) << c.what;
  }
}

TEST(TrafficShadow, HiddenAndStillInTheMenu) {
  Traffic t;
  t.startRun();
  t.bm().faza_Game = game::kMenuPhase;
  t.frames(1);
  t.shadow(2).transform.x = 1;
  t.shadow(2).transform.y = 2;
  t.shadow(2).transform.rotation = 3;
  t.place(2, 100, 100, 10);
  t.car(2).tipCar = t.car(2).tipCar % 4 + 1;
  const std::string sprite = t.spriteName("Car_1_3_Ten");
  t.frames(3);
  EXPECT_FALSE(t.shadow(2).sprite()->enabled);
  EXPECT_EQ(t.shadow(2).transform.x, 1);
  EXPECT_EQ(t.shadow(2).transform.y, 2);
  EXPECT_EQ(t.shadow(2).transform.rotation, 3);
  EXPECT_EQ(t.spriteName("Car_1_3_Ten"), sprite);
  // Back in the run it takes the type it finds.
  t.bm().faza_Game = game::kRunPhase;
  t.frames(2);
  EXPECT_TRUE(t.shadow(2).sprite()->enabled);
  EXPECT_EQ(t.spriteName("Car_1_3_Ten"), shadowSprite(t.car(2).tipCar));
}

// Car_1_1's stored place is (0, 0), so its shadow stands at (7, -7) and its
// sensor lies ahead of the car. An object of the name is put into the sensor
// for one physics step, run alone so that the car neither brakes nor clears
// the request, in the run and in the menu.
struct Sensed : Traffic {
  explicit Sensed(const std::string& name) : name_(name) {
    if (!scene.find(name)) addToucher(name, 0, 80, 10, 10).box()->enabled = false;
    startRun();
    bm().opros_Stop = true;
    place(0, 0, 0);
    frames(1);
    bm().opros_Stop = false;
    bm().timeStart = 0;  // sensors see nothing in the countdown
    box("Car_1_1_Ten").enabled = true;
  }
  bool sense() {
    GameObject& o = scene.get(name_);
    // A shadow's own box lies ahead of it: one at (7, -7) covers the sensor.
    const bool shadow = name_.size() > 4 && name_.substr(name_.size() - 4) == "_Ten";
    o.transform.x = shadow ? 7 : 0;
    o.transform.y = shadow ? -7 : 80;
    car(0).brakeCar = false;
    o.box()->enabled = true;
    steps(1);
    o.box()->enabled = false;
    return car(0).brakeCar;
  }
  std::string name_;
};

TEST(TrafficSensor, AnythingButItsOwnCarAndSandMakesTheCarBrake) {
  struct Case {
    const char* name;
    bool brakes;
  };
  const Case cases[] = {
      {"My_Car", true},   {"Car_2_1", true}, {"Car_4_3", true},  {"Car_1_2", true},     {"Chel1", true},
      {"Chel5", true},    {"DomL", true},    {"DomP", true},     {"Nasip", true},       {"TNasip", true},
      {"MyCarTen", true}, {"Smok1", true},   {"Car_1_4", true},  {"Car_2_1_Ten", true}, {"pesok", true},
      {"Pesok ", true},   {"Pesok", false},  {"Car_1_1", false},
  };
  for (bool menu : {false, true}) {
    for (const Case& c : cases) {
      Sensed s(c.name);
      if (menu) {
        s.bm().faza_Game = game::kMenuPhase;
        s.frames(1);
      }
      const std::string what = std::string(c.name) + (menu ? " in the menu" : " in the run");
      // In the menu a sensor sees nothing: a request would brake the next run.
      EXPECT_EQ(s.sense(), c.brakes && !menu) << what;
      // Another shadow's sensor sees this one and raises its own car's request.
      for (int i = 1; i < game::kTrafficCars; ++i)
        EXPECT_EQ(s.car(i).brakeCar, c.name == shadowName(i) && !menu) << what << " " << carName(i);
    }
  }
}

// Every shadow raises its own car's request and ignores its own car.
TEST(TrafficSensor, EveryShadowSensesForItsOwnCar) {
  for (int i = 0; i < game::kTrafficCars; ++i) {
    const int other = (i + 5) % game::kTrafficCars;
    Traffic t;
    t.startRun();
    t.bm().opros_Stop = true;
    t.place(i, 0, 0);
    t.frames(1);
    t.bm().opros_Stop = false;
    t.bm().timeStart = 0;
    t.box(shadowName(i)).enabled = true;
    for (int touching : {i, other}) {
      t.object(touching).transform = {0, 110, 5, 0, game::kTrafficCarScale, game::kTrafficCarScale};
      t.box(carName(touching)).enabled = true;
      t.steps(1);
      t.box(carName(touching)).enabled = false;
      for (int j = 0; j < game::kTrafficCars; ++j)
        EXPECT_EQ(t.car(j).brakeCar, touching == other && j == i)
            << shadowName(i) << " touched by " << carName(touching) << ", " << carName(j);
    }
  }
}

// A request raised in the physics step is read by the car's step in the same
// frame: a car standing or rolling back clears it without braking, then
// settles back at 50 a second.
TEST(TrafficSensor, ARequestAtStandstillIsClearedWithoutBraking) {
  struct Case {
    float speed;
    float speedAfter;
    bool brakeAfter;
    float speedNextFrame;
  };
  const Case cases[] = {{0, 0, false, 1}, {-30, -30, false, -29}, {100, 95, true, 90}};
  for (const Case& c : cases) {
    Traffic t;
    GameObject& pedestrian = t.addToucher("Chel2", 0, 80, 10, 10);
    pedestrian.box()->enabled = false;
    t.startRun();
    t.place(0, 0, 0);
    t.frames(1);
    t.box("Car_1_1_Ten").enabled = true;
    t.bm().timeStart = 0;  // sensors see nothing in the countdown
    t.car(0).speedCar = c.speed;
    pedestrian.box()->enabled = true;
    t.frames(1);
    pedestrian.box()->enabled = false;
    EXPECT_FLOAT_EQ(t.car(0).speedCar, c.speedAfter) << c.speed;
    EXPECT_EQ(t.car(0).brakeCar, c.brakeAfter) << c.speed;
    t.frames(1);
    EXPECT_FLOAT_EQ(t.car(0).speedCar, c.speedNextFrame) << c.speed;
  }
}

// The scene's sensor, for every pair of car types, straight on the road: a
// car brakes for one right ahead in its lane, not for one beside it in the
// next lane, nor for one beyond the sensor's reach, and never for one
// behind it.
TEST(TrafficSensor, SeesACarAheadInItsLaneOnly) {
  struct Case {
    const char* what;
    int rear, front;
    float rearX, frontX, frontY;  // the rear car at y 0
    bool rearBrakes;
  };
  const Case cases[] = {
      {"right behind in the same lane", 0, 1, -120, -120, 114, true},
      {"behind a lane mate 35 to the side", 1, 2, -155, -120, 114, true},
      {"a lane mate just within the sensor's reach", 6, 7, 45, 45, 116, true},
      {"beside in the next lane", 0, 3, -120, -30, 0, false},
      {"ahead in the next lane", 3, 6, -30, 60, 114, false},
      {"ahead in the same lane as far as lane mates start", 9, 10, 120, 120, 130, false},
      {"far ahead in the same lane", 9, 10, 120, 120, 300, false},
  };
  for (const Case& c : cases) {
    for (int rearType = 1; rearType <= 4; ++rearType) {
      for (int frontType = 1; frontType <= 4; ++frontType) {
        Traffic t;
        t.startRun();
        t.setLook(c.rear, rearType, 1);
        t.setLook(c.front, frontType, 1);
        t.place(c.rear, c.rearX, 0);
        t.place(c.front, c.frontX, c.frontY);
        for (int i : {c.rear, c.front}) {
          t.box(carName(i)).enabled = true;
          t.box(shadowName(i)).enabled = true;
        }
        t.frames(1);  // the shadows follow their cars
        t.car(c.rear).brakeCar = t.car(c.front).brakeCar = false;
        t.bm().timeStart = 0;  // sensors see nothing in the countdown
        t.steps(1);
        const std::string what =
            std::string(c.what) + " types " + std::to_string(rearType) + ", " + std::to_string(frontType);
        EXPECT_EQ(t.car(c.rear).brakeCar, c.rearBrakes) << what;
        EXPECT_FALSE(t.car(c.front).brakeCar) << what;
        EXPECT_EQ(t.car(c.rear).ugolCar, 0) << what << ": the cars touched";
      }
    }
  }
}

}  // namespace
}  // namespace vk
