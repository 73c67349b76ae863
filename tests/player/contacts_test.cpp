/*
 * Puts an object with a chosen name against the player's car and checks what the contact does to
 * heading, condition, speed, steering rate and crash sound. The object's box stays disabled until
 * the state is prepared, and is then enabled for a counted number of physics steps. Running steps
 * without frames shows the bare effect of the contact; running frames adds steering, movement and
 * the clamping of the heading.
 */
#include <gtest/gtest.h>

#include <string>

#include "player_fixture.h"

namespace vk {
namespace {

using test::Player;

// The car at (0, -230) touched by an object of this name at x for exactly one
// physics step, run alone so that only the contact acts.
struct Touched : Player {
  // Starts the run, so tests set their own speed, rate or condition after construction.
  Touched(const std::string& name, float x, int type = 1, int mode = 1) {
    other = &addToucher(name, x, -216);
    other->box()->enabled = false;  // not yet in the first frame's step
    startRun(type, 1, mode);
  }
  // Clears the log first, so that sounds() counts this contact alone. The box is disabled again
  // afterwards, which lets later frames run without a second contact.
  void touchOnce() {
    events.clear();
    other->box()->enabled = true;
    steps(1);
    other->box()->enabled = false;
  }
  GameObject* other;
};

TEST(Contacts, EachNameHasItsEffect) {
  struct Case {
    const char* name;
    float x;  // of the other object; the car is at 0
    int type, mode;
    float speed;
    float heading;  // after the contact, from 0
    int condition;  // after the contact, from 20
    float speedAfter;
    float rate;  // chuvUpr, from 80
    bool crash;
  };
  // A traffic car turns the heading by one step: 8 for type 1, 6 for type 2 and 3 for type 4. The
  // Dom and Nasip names turn it by two, so type 1 gets 16. The sign leads away from the other
  // object, and x = 0 counts as being on the right. Traffic costs 2 points from a speed of 600 and
  // 1 at 599. Crashes take 20 of speed and set the rate to 1; sand takes 2 and sets it by mode.
  const Case cases[] = {
      {"DomL", -80, 1, 1, 500, -16, 19, 480, 1, true},
      {"DomP", 80, 1, 1, 500, 16, 19, 480, 1, true},
      {"Nasip", -80, 2, 1, 500, -12, 19, 480, 1, true},
      {"TNasip", 80, 3, 1, 500, 8, 19, 480, 1, true},
      {"DomL", -80, 4, 1, 500, -6, 19, 480, 1, true},
      {"Pesok", 0, 1, 1, 500, 0, 20, 498, 40, false},
      {"Pesok", 0, 1, 2, 500, 0, 20, 498, 25, false},
      {"Car_1_1", 50, 1, 1, 650, 8, 18, 630, 1, true},
      {"Car_4_3", -50, 1, 1, 599, -8, 19, 579, 1, true},
      {"Car_2_2", 0, 2, 1, 600, 6, 18, 580, 1, true},
      {"Car_3_1", 0.01f, 4, 1, 300, 3, 19, 280, 1, true},
  };
  for (const Case& c : cases) {
    Touched t(c.name, c.x, c.type, c.mode);
    t.bm().speedCar = c.speed;
    t.bm().chuvUpr = 80;
    t.touchOnce();
    const std::string what = std::string(c.name) + " type " + std::to_string(c.type);
    EXPECT_FLOAT_EQ(t.bm().ugolPovorota, c.heading) << what;
    EXPECT_EQ(t.bm().isprCar, c.condition) << what;
    EXPECT_FLOAT_EQ(t.bm().speedCar, c.speedAfter) << what;
    EXPECT_FLOAT_EQ(t.bm().chuvUpr, c.rate) << what;
    EXPECT_EQ(t.sounds("CarUdar"), c.crash ? 1 : 0) << what;
  }
}

TEST(Contacts, NamesOutsideTheTableDoNothing) {
  // Near misses of names that work: numbers out of range, other case, missing or extra characters,
  // even a trailing space. Names must match as a whole, so a search for a prefix would break this.
  for (const char* name : {"Car_1_4", "Car_5_1", "Car_0_1", "Car_1_1_Ten", "Car_11", "Chel6", "Chel0", "chel1",
                           "Chel", "Chel12", "domL", "DomL ", "Pesok2", "TNasipX", "Smok1", "Car_1_1 "}) {
    Touched t(name, 0);
    t.bm().speedCar = 500;
    t.touchOnce();
    EXPECT_FLOAT_EQ(t.bm().ugolPovorota, 0) << name;
    EXPECT_EQ(t.bm().isprCar, 20) << name;
    EXPECT_FLOAT_EQ(t.bm().speedCar, 500) << name;
    EXPECT_EQ(t.sounds("CarUdar"), 0) << name;
  }
}

TEST(Contacts, APedestrianDeflectsEitherWayAndCostsNoCondition) {
  for (const char* name : {"Chel1", "Chel2", "Chel3", "Chel4", "Chel5"}) {
    Touched t(name, 0, 2);  // step 6
    int left = 0, right = 0;
    for (int i = 0; i < 200; ++i) {
      // Heading, speed and rate are reset in each round but condition is not, so a loss in any of
      // the 200 touches would show up.
      t.bm().ugolPovorota = 0;
      t.bm().speedCar = 500;
      t.bm().chuvUpr = 80;
      t.touchOnce();
      const float h = t.bm().ugolPovorota;
      ASSERT_TRUE(h == 6 || h == -6) << name << " " << h;
      (h > 0 ? left : right)++;
      ASSERT_FLOAT_EQ(t.bm().speedCar, 475) << name;
      ASSERT_FLOAT_EQ(t.bm().chuvUpr, 10) << name;
      ASSERT_EQ(t.bm().isprCar, 20) << name;
      ASSERT_EQ(t.sounds("CarUdar"), 0) << name;
    }
    // An even choice gives about 100 each with a standard deviation near 7, so falling to 60 by
    // chance is extremely unlikely, while a fixed or strongly one-sided choice fails.
    EXPECT_GT(left, 60) << name;
    EXPECT_GT(right, 60) << name;
  }
}

// A lasting overlap applies its effect in every physics step: starting at 650
// the costs are 2, 2, 2, 1 and 1. The crash sound plays once, as the source is
// busy from the first one on.
TEST(Contacts, FiveStepsWithATrafficCarCostEightPointsAndOneHundredOfSpeed) {
  // Both ways must give the same totals, so a frame has to bring exactly one physics step here.
  // The speeds met are 650, 630, 610, 590 and 570; the first three are at least 600 and cost 2,
  // leaving 20 - 8 = 12.
  for (bool alone : {true, false}) {
    Player p;
    GameObject& other = p.addToucher("Car_2_1", 40, -216);
    other.box()->enabled = false;
    p.startRun();
    p.events.clear();
    p.bm().speedCar = 650;
    other.box()->enabled = true;
    alone ? p.steps(5) : p.frames(5);
    EXPECT_EQ(p.bm().isprCar, 12) << "steps alone " << alone;
    EXPECT_FLOAT_EQ(p.bm().speedCar, 550) << "steps alone " << alone;
    EXPECT_EQ(p.sounds("CarUdar"), 1) << "steps alone " << alone;
    if (alone) {
      EXPECT_FLOAT_EQ(p.bm().carX, 0);
      EXPECT_FLOAT_EQ(p.bm().ugolPovorota, 40);  // five times 8, no frame to clamp it
    } else {
      EXPECT_LT(p.bm().carX, 0) << "nose to the left, away from the other car";
    }
  }
}

TEST(Contacts, ConditionNeverGoesBelowZero) {
  struct Case {
    int condition;
    float speed;
    int after;
  };
  // At 700 a contact costs 2: from 1 that would give -1 and is held at 0, from 2 it lands on 0
  // exactly, and from 3 it leaves 1. At 100 the cost is 1.
  for (const Case c : {Case{1, 700, 0}, Case{2, 700, 0}, Case{1, 100, 0}, Case{3, 700, 1}}) {
    Touched t("Car_1_2", 30);
    t.bm().isprCar = c.condition;
    t.bm().speedCar = c.speed;
    t.touchOnce();
    EXPECT_EQ(t.bm().isprCar, c.after) << c.condition << " at " << c.speed;
  }
  // A car already at 0 must stay there when a Dom contact costs another point.
  Touched house("DomP", 80);
  house.bm().isprCar = 0;
  house.touchOnce();
  EXPECT_EQ(house.bm().isprCar, 0);
}

TEST(Contacts, AHeadingPushedPastTheLimitIsClampedByTheNextFrame) {
  Touched t("Car_1_3", 60);
  // One type 1 step takes 44 to 52, past the limit of 45. The contact itself doesn't clamp; that
  // happens in the next frame, which also passes the heading on to the car's rotation.
  t.bm().ugolPovorota = 44;
  t.bm().speedCar = 0;  // the control does not steer a standing car
  t.touchOnce();
  EXPECT_FLOAT_EQ(t.bm().ugolPovorota, 52);
  t.frames(1);
  EXPECT_FLOAT_EQ(t.bm().ugolPovorota, 45);
  EXPECT_FLOAT_EQ(t.car().rotation, 45);
}

TEST(Contacts, SoundOffMeansNoCrashSound) {
  Touched t("DomL", -80);
  t.bm().soundOn = 0;
  t.touchOnce();
  // The lost point proves that the contact took place, so the silence comes from the sound
  // setting.
  EXPECT_EQ(t.bm().isprCar, 19);
  EXPECT_EQ(t.sounds("CarUdar"), 0);
}

TEST(Contacts, OneSecondOnSandTakesAHundredOfSpeedAndHoldsTheSteeringRate) {
  for (int mode : {1, 2}) {
    Player p;
    GameObject& other = p.addToucher("Pesok", 0, -216);
    other.box()->enabled = false;
    p.startRun(1, 1, mode);
    p.bm().speedCar = 400;
    other.box()->enabled = true;
    // Read after the run has started and the speed is set, so the difference covers the 50 steps
    // alone.
    const float before = p.bm().speedCar;
    // 50 steps at 2 of speed each make 100, so 400 falls to 300. The small tolerance below allows
    // for rounding in the repeated subtraction.
    p.steps(50);
    EXPECT_NEAR(before - p.bm().speedCar, 100, 1e-3f) << mode;
    EXPECT_FLOAT_EQ(p.bm().chuvUpr, mode == 1 ? 40 : 25);
    EXPECT_EQ(p.bm().isprCar, 20);
  }
}

}  // namespace
}  // namespace vk
