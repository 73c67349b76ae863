// The five pedestrians of a crossing and their shadows: placement, the
// throw, the hit test, the screams, and what a run's start and end do.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "hazards/chel.h"
#include "hazards_fixture.h"

namespace vk {
namespace {

using test::chelName;
using test::Hazards;
using test::shadowName;

// The lanes of the row, written out here so that a wrong row of the game's
// table shows.
constexpr std::array<float, 5> kLanes{-185, -92, 0, 92, 185};

// Screams asked of a pedestrian's source; each is checked to be one of the
// five clips at full volume.
int screams(const Hazards& h, const std::string& pedestrian) {
  int n = 0;
  for (const Event& e : h.events.events()) {
    if (e.kind != Event::Kind::Sound || e.source != pedestrian) continue;
    EXPECT_EQ(e.detail, "oneshot");
    EXPECT_EQ(e.clip.rfind("ChelUdar", 0), 0u) << e.clip;
    EXPECT_FLOAT_EQ(e.volume, 1.0f);
    ++n;
  }
  return n;
}

// A run with the road standing still and a crossing at y 100 whose row has
// been placed; an object of the name, switched off, waits on pedestrian 3
// (x 0), which no other pedestrian's box reaches.
struct OnTheCrossing : Hazards {
  explicit OnTheCrossing(const std::string& toucherName = "My_Car", std::uint64_t seed = 5) : Hazards(seed) {
    toucher = &addToucher(toucherName, 0, 100, 40, 300);
    toucher->box()->enabled = false;
    startRun();
    bm().speedCar = 0;
    placeRow(100);
  }
  void placeRow(float crossingY) {
    perehod().PerehodY = crossingY;
    for (int i = 0; i < game::kPedestrians; ++i) chel(i).inicChel = true;
    frames(1);
  }
  game::Chel& three() { return script<game::Chel>("Chel3"); }
  // The toucher meets pedestrian 3 in the next physics step.
  void touch() {
    events.clear();
    toucher->transform.y = at("Chel3").y;
    toucher->box()->enabled = true;
    frames(1);
    toucher->box()->enabled = false;
  }
  GameObject* toucher;
};

TEST(Pedestrians, ACrossingAt800PutsEachOnItsLaneFrom60BelowTo59Above) {
  OnTheCrossing h;
  int rowsAllLevel = 0;
  for (int n = 0; n < 60; ++n) {
    h.placeRow(800);
    bool level = true;
    for (int i = 0; i < game::kPedestrians; ++i) {
      const game::ChelState& c = h.chel(i);
      const std::string what = chelName(i) + " placement " + std::to_string(n);
      ASSERT_FALSE(c.inicChel) << what;
      EXPECT_EQ(c.ChelX, kLanes[static_cast<size_t>(i)]) << what;
      EXPECT_GE(c.ChelY, 740) << what;
      EXPECT_LE(c.ChelY, 859) << what;
      EXPECT_EQ(c.ChelY, std::floor(c.ChelY)) << what;
      EXPECT_TRUE(h.box(chelName(i)).enabled) << what;
      EXPECT_EQ(h.spriteName(chelName(i)), "Chel_S" + std::to_string(i + 1)) << what;
      EXPECT_FLOAT_EQ(h.at(chelName(i)).x, c.ChelX) << what;
      EXPECT_FLOAT_EQ(h.at(chelName(i)).y, c.ChelY) << what;
      level = level && c.ChelY == h.chel(0).ChelY;
    }
    rowsAllLevel += level;
  }
  EXPECT_LT(rowsAllLevel, 3) << "each pedestrian draws its own place";
}

TEST(Pedestrians, ACarThrowsThemUpAndAwayFromItsXAndLevelThrowsRight) {
  struct Case {
    const char* car;
    float carX;  // the x the pedestrian compares with its own 0
    bool right;
  };
  const Case cases[] = {
      {"My_Car", 10, false}, {"My_Car", 0, true},   {"My_Car", -50, true},
      {"Car_2_3", 0, true},  {"Car_4_1", 5, false}, {"Car_1_1", -5, true},
  };
  for (const Case& c : cases) {
    OnTheCrossing h(c.car);
    const game::Contact car = game::classifyName(c.car);
    if (car.kind == game::ContactKind::PlayerCar)
      h.bm().carX = c.carX;
    else
      h.bm().cars[static_cast<size_t>(car.index)].xCar = c.carX;
    const float y = h.chel(2).ChelY;
    h.touch();
    const std::string what = std::string(c.car) + " at x " + std::to_string(c.carX);
    EXPECT_FALSE(h.box("Chel3").enabled) << what;
    EXPECT_TRUE(h.chel(2).sbitChel) << what;
    EXPECT_EQ(h.spriteName("Chel3"), c.right ? "Chel_P3" : "Chel_L3") << what;
    EXPECT_EQ(h.three().nSmeChel, c.right ? 1 : 0) << what;
    EXPECT_FALSE(h.shown("ChelT3")) << "the shadow goes with the box, " << what;

    // The throw takes its place on the road nowhere, even on a moving road.
    h.bm().speedCar = 300;
    while (h.chel(2).sbitChel) h.frames(1);
    EXPECT_FLOAT_EQ(h.chel(2).ChelY, y) << what;
    EXPECT_GT(h.three().smChelY, 50) << what;
    EXPECT_LE(h.three().smChelY, 56) << what;
    EXPECT_FLOAT_EQ(h.three().smChelX, c.right ? -h.three().smChelY : h.three().smChelY) << what;
    EXPECT_FLOAT_EQ(h.at("Chel3").x, c.right ? h.three().smChelY : -h.three().smChelY) << what;
    EXPECT_FLOAT_EQ(h.at("Chel3").y, y + h.three().smChelY) << what;

    // Then it rides with the road, thrown as it is.
    h.drive(12, 300);
    h.settle();
    EXPECT_FLOAT_EQ(h.chel(2).ChelY, y - 12) << what;
    EXPECT_FLOAT_EQ(h.at("Chel3").y, y - 12 + h.three().smChelY) << what;
    EXPECT_FLOAT_EQ(h.at("ChelT3").y, y - 12 - 8) << "the shadow keeps to the place on the road, " << what;
  }
}

TEST(Pedestrians, AHitPedestrianIsNotHitAgainUntilTheNextCrossing) {
  OnTheCrossing h("My_Car");
  h.bm().carX = 30;
  h.touch();
  while (h.chel(2).sbitChel) h.frames(1);
  const float drawnX = h.at("Chel3").x, smX = h.three().smChelX;

  h.bm().carX = -30;  // a second car from the other side
  h.toucher->transform.x = drawnX;
  h.touch();
  h.frames(5);
  EXPECT_EQ(h.spriteName("Chel3"), "Chel_L3");
  EXPECT_EQ(h.three().nSmeChel, 0);
  EXPECT_FALSE(h.chel(2).sbitChel);
  EXPECT_FLOAT_EQ(h.three().smChelX, smX);
  EXPECT_EQ(screams(h, "Chel3"), 0) << "a box that is off touches nothing";

  // A new crossing, with the thrown pedestrian still on the screen, puts the
  // whole row back upright on it at once.
  h.placeRow(300);
  for (int i = 0; i < game::kPedestrians; ++i) {
    EXPECT_EQ(h.spriteName(chelName(i)), "Chel_S" + std::to_string(i + 1)) << chelName(i);
    EXPECT_TRUE(h.box(chelName(i)).enabled) << chelName(i);
    EXPECT_FLOAT_EQ(h.at(chelName(i)).x, kLanes[static_cast<size_t>(i)]) << chelName(i);
    EXPECT_NEAR(h.at(chelName(i)).y, 300, 60) << chelName(i);
  }
  h.settle();
  for (int i = 0; i < game::kPedestrians; ++i) EXPECT_TRUE(h.shown(shadowName(i))) << shadowName(i);
  EXPECT_FLOAT_EQ(h.three().smChelX, 0);
  EXPECT_FLOAT_EQ(h.three().smChelY, 0);
}

TEST(Pedestrians, ScreamOnlyOnTheScreenWithSoundOnUnpausedAndBeforeTheWreck) {
  struct Case {
    int soundOn;
    float y;  // the pedestrian's place when it is hit
    bool paused;
    int condition;
    int screams;
  };
  const Case cases[] = {
      {1, 100, false, 20, 1},   {0, 100, false, 20, 0},   {1, 404.9f, false, 20, 1}, {1, 405, false, 20, 0},
      {1, -404.9f, false, 1, 1}, {1, -405, false, 20, 0}, {1, 100, true, 20, 0},     {1, 100, false, 0, 0},
  };
  for (const Case& c : cases) {
    OnTheCrossing h("Car_3_2");
    h.bm().soundOn = c.soundOn;
    h.bm().opros_Stop = c.paused;
    h.bm().isprCar = c.condition;
    h.toucher->transform.y = h.at("Chel3").y;
    h.chel(2).ChelY = c.y;  // where the hit is judged, before the frame draws it there
    h.touch();
    const std::string what = "sound " + std::to_string(c.soundOn) + ", y " + std::to_string(c.y) +
                             (c.paused ? ", paused" : "") + ", condition " + std::to_string(c.condition);
    EXPECT_EQ(h.box("Chel3").enabled, c.paused) << "hit unless paused, " << what;
    EXPECT_EQ(screams(h, "Chel3"), c.screams) << what;
    if (c.screams == 1) {
      EXPECT_EQ(h.events.events().back().clip, "ChelUdar" + std::to_string(h.three().nomZvuka + 1)) << what;
    }
  }
}

TEST(Pedestrians, AnythingTouchingMakesThemScreamButOnlyCarsThrowAndAScreamIsNeverDoubled) {
  OnTheCrossing h("Car_1_1_Ten");  // a traffic car's sensor
  h.toucher->transform.y = h.at("Chel3").y;
  h.toucher->box()->enabled = true;
  h.events.clear();
  const int frames = 150;  // three seconds, a physics step in each
  std::vector<int> startedAt;
  for (int f = 0; f < frames; ++f) {
    const size_t before = h.events.events().size();
    h.frames(1);
    for (size_t k = before; k < h.events.events().size(); ++k) startedAt.push_back(f);
  }
  EXPECT_EQ(h.spriteName("Chel3"), "Chel_S3");
  EXPECT_TRUE(h.box("Chel3").enabled);
  EXPECT_FALSE(h.chel(2).sbitChel);
  // A new scream starts once the last one is over, and none while one
  // plays: the screams last 0.4 ... 0.7 s, 20 ... 35 frames.
  EXPECT_EQ(screams(h, "Chel3"), static_cast<int>(startedAt.size()));
  EXPECT_GE(startedAt.size(), 5u);
  for (size_t k = 1; k < startedAt.size(); ++k) {
    EXPECT_GE(startedAt[k] - startedAt[k - 1], 20) << "scream " << k;
    EXPECT_LE(startedAt[k] - startedAt[k - 1], 36) << "scream " << k;
  }
  for (const Event& e : h.events.events()) EXPECT_NE(e.detail, "stop") << "a scream is never cut";
}

TEST(Pedestrians, AnUnhitOneLosesBoxAndShadowBelowTheScreenThenParksAtMinus600) {
  OnTheCrossing h;
  h.placeRow(-300);
  h.settle();
  EXPECT_TRUE(h.shown("ChelT2"));
  while (h.chel(1).ChelY >= -400) {
    EXPECT_TRUE(h.box("Chel2").enabled);
    EXPECT_TRUE(h.shown("ChelT2"));
    EXPECT_FLOAT_EQ(h.at("ChelT2").x, -92 + 3);
    EXPECT_FLOAT_EQ(h.at("ChelT2").y, h.chel(1).ChelY - 8);
    h.drive(7);
    h.settle();
  }
  h.settle();
  EXPECT_FALSE(h.box("Chel2").enabled);
  EXPECT_FALSE(h.shown("ChelT2"));
  while (h.chel(1).ChelY > -600) h.drive(7);
  const float parked = h.chel(1).ChelY;
  EXPECT_GT(parked, -607);
  for (int f = 0; f < 10; ++f) h.drive(7);
  EXPECT_FLOAT_EQ(h.chel(1).ChelY, parked);
  EXPECT_FLOAT_EQ(h.at("Chel2").y, parked);
}

TEST(Pedestrians, ARunStartsWithThemParkedAndLeavingHidesThemAndTheirShadows) {
  OnTheCrossing h;
  h.settle();
  for (int i = 0; i < game::kPedestrians; ++i) EXPECT_TRUE(h.shown(shadowName(i))) << shadowName(i);
  h.leaveRun();
  for (int i = 0; i < game::kPedestrians; ++i) {
    EXPECT_FALSE(h.shown(chelName(i))) << chelName(i);
    EXPECT_FALSE(h.shown(shadowName(i))) << shadowName(i);
    EXPECT_NEAR(h.chel(i).ChelY, 100, 60) << "the menu leaves the place alone";
  }
  h.bm().faza_Game = game::kRunPhase;
  h.frames(1);
  for (int i = 0; i < game::kPedestrians; ++i) {
    EXPECT_TRUE(h.shown(chelName(i))) << chelName(i);
    EXPECT_FLOAT_EQ(h.chel(i).ChelY, -600) << chelName(i);
  }
}

TEST(Pedestrians, TheStopDialogHoldsThemTheirCallAndAHit) {
  OnTheCrossing h;
  h.bm().opros_Stop = true;
  const float y = h.chel(0).ChelY;
  h.perehod().PerehodY = 500;
  h.chel(0).inicChel = true;
  for (int f = 0; f < 5; ++f) h.drive(10);
  EXPECT_FLOAT_EQ(h.chel(0).ChelY, y);
  EXPECT_TRUE(h.chel(0).inicChel);
  h.touch();
  EXPECT_TRUE(h.box("Chel3").enabled) << "no hit while the dialog is open";
  EXPECT_EQ(screams(h, "Chel3"), 0);
  h.bm().opros_Stop = false;
  h.bm().speedCar = 0;
  h.frames(1);
  EXPECT_NEAR(h.chel(0).ChelY, 500, 60) << "placed once the dialog is closed";
}

}  // namespace
}  // namespace vk
