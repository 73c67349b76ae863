#include <gtest/gtest.h>

#include <string>

#include "platform/overlap.h"
#include "traffic_fixture.h"

namespace vk {
namespace {

using test::carName;
using test::Traffic;

// Crash sounds a car's own source was asked for, each checked for its volume.
int crashSounds(const Traffic& t, const std::string& car) {
  int n = 0;
  for (const Event& e : t.events.events()) {
    if (e.kind != Event::Kind::Sound || e.clip != "CarUdar" || e.source != car) continue;
    EXPECT_EQ(e.detail, "oneshot") << car;
    EXPECT_FLOAT_EQ(e.volume, 0.2f) << car;
    ++n;
  }
  return n;
}

// Car_1_1's object stands at its start (-120, 400) and its box is the only
// traffic box switched on; an object of the name overlaps it for exactly one
// physics step, run alone, so only the overlap handler acts, and the stored x and y the handler compares are set apart from the object.
struct Touched : Traffic {
  explicit Touched(const std::string& name, float x = -120, float y = 400, std::uint64_t seed = 5) : Traffic(seed) {
    other = &addToucher(name, x, y, 60, 60);
    other->box()->enabled = false;
    startRun();
    box("Car_1_1").enabled = true;
  }
  void touch(int count = 1) {
    events.clear();
    other->box()->enabled = true;
    steps(count);
    other->box()->enabled = false;
  }
  GameObject* other;
};

TEST(TrafficContacts, EachNameOfTheTableHasItsEffect) {
  struct Case {
    const char* name;
    int type;  // deflection step 8, 6, 4, 3
    float ownX;
    float heading, speed;  // before
    float headingAfter, speedAfter;
  };
  const Case cases[] = {
      {"DomL", 1, -180, 0, 200, 16, 180},   {"DomL", 1, -179.5f, 0, 200, -16, 180},
      {"DomL", 3, 100, 5, 200, -3, 180},    {"Nasip", 2, -180, 0, 200, 12, 180},
      {"Nasip", 4, -250, 0, 200, 6, 180},   {"Nasip", 2, -100, 0, 200, -12, 180},
      {"DomP", 1, 180, 0, 200, -16, 180},   {"DomP", 1, 179.5f, 0, 200, 16, 180},
      {"DomP", 2, -300, 0, 200, 12, 180},   {"TNasip", 3, 180, 0, 200, -8, 180},
      {"TNasip", 4, 250, 0, 200, -6, 180},  {"TNasip", 1, 0, -40, 200, -24, 180},
      {"Chel1", 1, -120, 10, 200, 10, 180}, {"Chel2", 2, -120, 0, 200, 0, 180},
      {"Chel3", 3, -120, 0, 0, 0, -20},     {"Chel4", 4, -120, 0, 200, 0, 180},
      {"Chel5", 1, -120, 0, -85, 0, -100},  {"DomL", 1, -200, 0, -90, 16, -100},
  };
  for (const Case& c : cases) {
    Touched t(c.name);
    t.setLook(0, c.type, 1);
    t.car(0).xCar = c.ownX;
    t.car(0).ugolCar = c.heading;
    t.car(0).speedCar = c.speed;
    t.touch();
    const std::string what = std::string(c.name) + " type " + std::to_string(c.type) + " at " + std::to_string(c.ownX);
    EXPECT_FLOAT_EQ(t.car(0).ugolCar, c.headingAfter) << what;
    EXPECT_FLOAT_EQ(t.car(0).speedCar, c.speedAfter) << what;
    EXPECT_EQ(t.car(0).xCar, c.ownX) << what;
    EXPECT_FALSE(t.car(0).brakeCar) << what;
    EXPECT_EQ(crashSounds(t, "Car_1_1"), 0) << what;
  }
}

// The player's car at (0, -230), and Car_1_1's object on it: what counts is
// Car_1_1's stored x and y against the player's object.
TEST(TrafficContacts, ThePlayersCarSteersTheCarApartAndSetsItsSpeedFromThePlayers) {
  struct Case {
    const char* what;
    int type;
    float ownX, ownY, player;
    float headingAfter, speedAfter;
  };
  const Case cases[] = {
      {"level with it: left of it and below it", 1, 0, -230, 500, 8, 400},
      {"left and below", 2, -40, -300, 500, 6, 400},
      {"right and above", 3, 40, -100, 500, -4, 600},
      {"left and above", 4, -0.5f, -229.5f, 300, 3, 400},
      {"right and level", 1, 0.5f, -230, 300, -8, 200},
      {"below a standing player", 1, 0, -300, 0, 8, -100},
      {"below a slow player", 1, 0, -300, 30, 8, -70},
  };
  for (const Case& c : cases) {
    Touched t("My_Car", 0, -230);
    t.object(0).transform.x = 0;
    t.object(0).transform.y = -230;
    t.setLook(0, c.type, 2);
    t.car(0).xCar = c.ownX;
    t.car(0).yCar = c.ownY;
    t.car(0).speedCar = 123;
    t.bm().speedCar = c.player;
    t.touch();
    EXPECT_FLOAT_EQ(t.car(0).ugolCar, c.headingAfter) << c.what;
    EXPECT_FLOAT_EQ(t.car(0).speedCar, c.speedAfter) << c.what;
    EXPECT_EQ(crashSounds(t, "Car_1_1"), 0) << c.what;
  }
}

// Car_1_1 against the other eleven, alternately lower, higher and level, left,
// right and level. Car_1_1 comes first in the scene, so its handler runs
// before the other's and sees the other's speed as it was.
TEST(TrafficContacts, AnotherTrafficCarSteersApartSetsTheSpeedFromItsAndSoundsTheCrash) {
  for (int other = 1; other < game::kTrafficCars; ++other) {
    Traffic t;
    t.startRun();
    t.setLook(0, 1 + other % 4, 1);
    const int step = game::kCarTypes[game::codeIndex(1 + other % 4)].ugolOtbros;
    const float dx = static_cast<float>(other % 3 - 1) * 20;  // -20, 0, 20
    const float dy = static_cast<float>((other / 3) % 3 - 1) * 30;
    t.place(0, 0, 0);
    t.place(other, dx, dy);
    t.car(0).speedCar = 77;
    t.car(other).speedCar = 150;
    t.box(carName(0)).enabled = true;
    t.box(carName(other)).enabled = true;
    t.events.clear();
    t.steps(1);
    const std::string what = carName(other) + " at " + std::to_string(dx) + ", " + std::to_string(dy);
    EXPECT_FLOAT_EQ(t.car(0).ugolCar, dx >= 0 ? step : -step) << what;
    EXPECT_FLOAT_EQ(t.car(0).speedCar, dy >= 0 ? 50 : 250) << what;
    EXPECT_EQ(crashSounds(t, "Car_1_1"), 1) << what;
  }
}

TEST(TrafficContacts, TheCrashSoundOnlyWithSoundOnALiveCarAndAQuietSource) {
  struct Case {
    const char* what;
    int soundOn, condition;
    bool busy;
    int sounds;
  };
  const Case cases[] = {
      {"sound on, car whole", 1, 20, false, 1}, {"sound on, one point left", 1, 1, false, 1},
      {"sound off", 0, 20, false, 0},           {"sound setting not 1", 2, 20, false, 0},
      {"player's car wrecked", 1, 0, false, 0}, {"source already playing", 1, 20, true, 0},
  };
  for (const Case& c : cases) {
    Traffic t;
    t.startRun();
    t.bm().soundOn = c.soundOn;
    t.bm().isprCar = c.condition;
    t.place(0, 0, 0);
    t.place(6, 10, 20);
    t.box("Car_1_1").enabled = true;
    t.box("Car_3_1").enabled = true;
    if (c.busy) t.object(0).sound()->playOneShot(t.assets.clip("CarUdar"), 1.0f);
    t.events.clear();
    t.steps(1);
    EXPECT_EQ(crashSounds(t, "Car_1_1"), c.sounds) << c.what;
    EXPECT_FLOAT_EQ(t.car(0).speedCar, 100) << c.what;  // the crash acts all the same
  }
}

// A lasting overlap acts in every physics step; the crash sound plays once,
// as the source is busy from then on. While paused nothing clamps the angle.
TEST(TrafficContacts, ALastingOverlapActsInEveryStep) {
  Touched house("DomL", -120, 400);
  house.setLook(0, 1, 1);
  house.car(0).xCar = -200;
  house.car(0).speedCar = 300;
  house.touch(4);
  EXPECT_FLOAT_EQ(house.car(0).ugolCar, 64);
  EXPECT_FLOAT_EQ(house.car(0).speedCar, 220);

  Traffic t;
  t.startRun();
  t.setLook(0, 2, 1);
  t.place(0, 0, 0);
  t.place(9, 10, 20);
  t.car(9).speedCar = 170;
  t.box("Car_1_1").enabled = true;
  t.box("Car_4_1").enabled = true;
  t.events.clear();
  t.steps(5);
  EXPECT_FLOAT_EQ(t.car(0).ugolCar, 30);
  EXPECT_EQ(crashSounds(t, "Car_1_1"), 1);
  EXPECT_EQ(crashSounds(t, "Car_4_1"), 1);
}

// Names outside the table, the car's own name and another car's shadow: only
// the final clamp acts.
TEST(TrafficContacts, OtherNamesChangeNothingButTheFinalClamp) {
  const char* names[] = {"Car_1_4", "Car_5_1", "Chel6",  "Chel0",  "chel1",    "Pesok",
                         "domL",    "DomL ",   "Nasip1", "my_car", "MyCarTen", "Smok1"};
  for (float speed : {200.0f, -150.0f}) {
    const float after = speed < -100 ? -100 : speed;
    for (const char* name : names) {
      Touched t(name);
      t.car(0).ugolCar = 10;
      t.car(0).speedCar = speed;
      t.touch();
      EXPECT_FLOAT_EQ(t.car(0).ugolCar, 10) << name;
      EXPECT_FLOAT_EQ(t.car(0).speedCar, after) << name << " at " << speed;
      EXPECT_EQ(crashSounds(t, "Car_1_1"), 0) << name;
    }
    Traffic t;
    t.startRun();
    t.car(0).ugolCar = 10;
    t.car(0).speedCar = speed;
    t.shadow(3).transform.x = t.object(0).transform.x;
    t.shadow(3).transform.y = t.object(0).transform.y - 80;  // its sensor over Car_1_1
    t.bm().timeStart = 0;  // sensors see nothing in the countdown
    t.box("Car_1_1").enabled = true;
    t.box("Car_2_1_Ten").enabled = true;
    t.steps(1);
    EXPECT_TRUE(t.car(3).brakeCar) << "the shadow's sensor saw Car_1_1";
    EXPECT_FLOAT_EQ(t.car(0).ugolCar, 10) << "Car_2_1_Ten";
    EXPECT_FLOAT_EQ(t.car(0).speedCar, after) << "Car_2_1_Ten at " << speed;
    // The platform never reports a car to itself; its own name is not in its table.
    t.carScript(0).onOverlap(t.engine->context(), t.object(0), 0.02f);
    EXPECT_FLOAT_EQ(t.car(0).ugolCar, 10) << "Car_1_1 itself";
    EXPECT_FLOAT_EQ(t.car(0).speedCar, after) << "Car_1_1 itself at " << speed;
  }
}

// In the menu and while the stop dialog is open a contact changes nothing:
// the cars stand where the last run left them, often still touching.
TEST(TrafficContacts, NothingActsInTheMenuOrWhilePaused) {
  for (const char* name : {"TNasip", "My_Car", "Chel3"}) {
    for (bool menu : {true, false}) {
      Touched t(name, -120, 400);
      t.setLook(0, 3, 1);
      if (menu) {
        t.bm().faza_Game = game::kMenuPhase;
        t.frames(1);
      } else {
        t.bm().opros_Stop = true;
      }
      t.car(0).xCar = 200;
      t.car(0).ugolCar = 5;
      t.car(0).speedCar = 150;
      t.touch(3);
      const std::string what = std::string(name) + (menu ? " in the menu" : " while paused");
      EXPECT_FLOAT_EQ(t.car(0).ugolCar, 5) << what;
      EXPECT_FLOAT_EQ(t.car(0).speedCar, 150) << what;
      EXPECT_EQ(crashSounds(t, "Car_1_1"), 0) << what;
    }
  }
}

// Both handlers run in the same physics step, the first car of the scene's
// order first: the pair ends 100 apart, the higher car the faster, and when
// level the car whose handler ran first is the faster. Each case runs under
// many seeds, which shuffle the scripts and draw other car types.
TEST(TrafficContacts, TwoTouchingCarsEndAHundredApartTheHigherFaster) {
  struct Case {
    const char* what;
    int first, second;  // indices; `first` is earlier in the scene
    float firstY, secondY;
    float firstSpeed, secondSpeed;
    float firstAfter, secondAfter;
  };
  const Case cases[] = {
      {"the first below", 0, 3, 100, 150, 260, 230, 130, 230},
      {"the first above", 0, 3, 150, 100, 260, 230, 330, 230},
      {"level: the first ends faster", 0, 3, 100, 100, 260, 230, 130, 30},
      {"lane mates, the first below", 6, 8, -40, 0, 100, 300, 200, 300},
      {"lane mates, the first above", 6, 8, 0, -40, 100, 300, 400, 300},
      {"a slow pair ends clamped", 4, 10, 50, 50, 100, 50, -50, -100},
      {"opposite sides", 2, 11, 620, 600, 0, 170, 270, 170},
  };
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 10; ++seed) {
      Traffic t(seed);
      t.startRun();
      t.place(c.first, 0, c.firstY);
      t.place(c.second, 0, c.secondY);
      t.car(c.first).speedCar = c.firstSpeed;
      t.car(c.second).speedCar = c.secondSpeed;
      t.box(carName(c.first)).enabled = true;
      t.box(carName(c.second)).enabled = true;
      t.steps(1);
      const std::string what = std::string(c.what) + " seed " + std::to_string(seed);
      EXPECT_FLOAT_EQ(t.car(c.first).speedCar, c.firstAfter) << what;
      EXPECT_FLOAT_EQ(t.car(c.second).speedCar, c.secondAfter) << what;
      // Level in x: each counts itself on the left and turns to smaller x.
      EXPECT_FLOAT_EQ(t.car(c.first).ugolCar, t.carScript(c.first).ugolOtbros) << what;
      EXPECT_FLOAT_EQ(t.car(c.second).ugolCar, t.carScript(c.second).ugolOtbros) << what;
    }
  }
}

// Driving: Car_3_1 at its base speed catches up with Car_3_2, slower, just
// ahead in its lane. Whatever the order of the scripts, after every frame
// whose physics step found them touching they are 100 apart, the upper one
// the faster; both stay below the base speed, so the settling that follows
// keeps the difference.
TEST(TrafficContacts, ADrivingPairPartsWithTheUpperCarFaster) {
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    Traffic t(seed);
    t.startRun();
    t.bm().timeStart = 0;
    t.bm().speedCar = 200;
    t.place(6, 40, 300);
    t.place(7, 40, 500);
    t.car(7).speedCar = 50;
    t.box("Car_3_1").enabled = true;
    t.box("Car_3_2").enabled = true;
    const auto touching = [&] {
      return overlaps(placeBox(*t.object(6).box(), t.object(6).transform),
                      placeBox(*t.object(7).box(), t.object(7).transform));
    };
    int contacts = 0;
    for (int frame = 0; frame < 100; ++frame) {
      const bool contact = touching();
      t.frames(1);
      if (!contact) continue;
      ++contacts;
      const std::string what = "seed " + std::to_string(seed) + " frame " + std::to_string(frame);
      ASSERT_LT(t.car(6).yCar, t.car(7).yCar) << what;
      EXPECT_NEAR(t.car(7).speedCar - t.car(6).speedCar, 100, 1e-3f) << what;
    }
    EXPECT_GT(contacts, 0) << "seed " << seed;
  }
}

}  // namespace
}  // namespace vk
