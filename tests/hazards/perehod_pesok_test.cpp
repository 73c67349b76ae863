// The zebra crossing and the sand patch: their requests, where they land,
// riding with the road, parking, and what a run's start and end do to them.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "hazards/chel.h"
#include "hazards_fixture.h"
#include "platform/random.h"

namespace vk {
namespace {

using test::chelName;
using test::Hazards;

// The road stands still, so only a request moves anything.
struct Requests : Hazards {
  Requests() {
    startRun();
    bm().speedCar = 0;
  }
  // The number the crossing will draw in the next frame: nothing else of
  // this part draws before it in a frame that starts without a placement.
  int nextCrossingDraw() const {
    Random copy = random;
    return copy.range(0, 10);
  }
  void parkPedestrians() {
    for (int i = 0; i < game::kPedestrians; ++i) {
      chel(i).ChelY = game::Chel::kParkedY;
      chel(i).inicChel = false;
    }
  }
};

TEST(Crossing, ARequestPlacesItOnlyWhenParkedAndTheDrawIsFiveOrMore) {
  struct Case {
    float y;  // of the crossing when the request comes
    bool parked;
  };
  const Case cases[] = {{-600, true}, {-650, true}, {-599, false}, {300, false}};
  for (const Case& c : cases) {
    Requests r;
    int placed = 0, dropped = 0;
    for (int trial = 0; trial < 40; ++trial) {
      r.parkPedestrians();
      r.perehod().PerehodY = c.y;
      r.shared.Doroga.Element_D2Y = 790.0f + static_cast<float>(trial);
      r.perehod().newGenerate = true;
      const bool places = c.parked && r.nextCrossingDraw() >= 5;
      r.frames(1);
      r.frames(1);  // every pedestrian has had a step since the request
      const std::string what = "y " + std::to_string(c.y) + ", trial " + std::to_string(trial);
      ASSERT_FALSE(r.perehod().newGenerate) << what;
      EXPECT_FLOAT_EQ(r.perehod().PerehodY, places ? r.shared.Doroga.Element_D2Y : c.y) << what;
      EXPECT_FLOAT_EQ(r.at("Perehod").y, r.perehod().PerehodY) << what;
      for (int i = 0; i < game::kPedestrians; ++i) {
        EXPECT_FALSE(r.chel(i).inicChel) << what;
        // Called onto the new crossing, or left parked.
        if (places) {
          EXPECT_NEAR(r.chel(i).ChelY, r.perehod().PerehodY, 60.0f) << chelName(i) << ", " << what;
        } else {
          EXPECT_FLOAT_EQ(r.chel(i).ChelY, game::Chel::kParkedY) << chelName(i) << ", " << what;
        }
      }
      ++(places ? placed : dropped);
    }
    if (c.parked) {
      EXPECT_GT(placed, 5) << c.y;
      EXPECT_GT(dropped, 5) << "draws below five drop the request too, " << c.y;
    }
  }
}

TEST(Crossing, EveryRunStartsParkedAndWithoutTheLastRunsRequest) {
  Hazards h;
  h.start();
  h.frames(1);
  EXPECT_FALSE(h.shown("Perehod")) << "hidden in the menu";
  h.perehod().newGenerate = true;  // raised as the last run ended
  h.bm().faza_Game = game::kRunPhase;
  h.frames(1);
  EXPECT_TRUE(h.shown("Perehod"));
  EXPECT_FLOAT_EQ(h.perehod().PerehodY, -600);
  EXPECT_FALSE(h.perehod().newGenerate);
  h.frames(1);
  for (int i = 0; i < game::kPedestrians; ++i) EXPECT_FLOAT_EQ(h.chel(i).ChelY, -600) << chelName(i);

  h.perehod().PerehodY = 300;
  h.leaveRun();
  EXPECT_FALSE(h.shown("Perehod"));
  EXPECT_FLOAT_EQ(h.perehod().PerehodY, -600);
}

TEST(Crossing, StandsStillAndKeepsItsRequestWhileTheStopDialogIsOpen) {
  Requests r;
  r.perehod().PerehodY = 100;
  r.perehod().newGenerate = true;
  r.bm().opros_Stop = true;
  for (int f = 0; f < 5; ++f) r.drive(10);
  EXPECT_TRUE(r.perehod().newGenerate);
  EXPECT_FLOAT_EQ(r.perehod().PerehodY, 100);
  r.bm().opros_Stop = false;
  r.drive(10);
  EXPECT_FALSE(r.perehod().newGenerate) << "dropped once the dialog is closed: the crossing rides";
  EXPECT_FLOAT_EQ(r.perehod().PerehodY, 90);
}

TEST(Sand, ARequestPlacesThePatchOnlyFromAtOrBelowMinus480) {
  struct Case {
    float y;
    bool places;
  };
  const Case cases[] = {{-482, true}, {-480, true}, {-530, true}, {-479, false}, {200, false}};
  for (const Case& c : cases) {
    Requests r;
    r.pesok().Pesok_X = 7.5f;
    r.pesok().Pesok_Y = c.y;
    r.pesok().newGenerate = true;
    r.frames(1);
    const std::string what = "from y " + std::to_string(c.y);
    EXPECT_FALSE(r.pesok().newGenerate) << what;
    if (c.places) {
      EXPECT_NE(r.pesok().Pesok_X, 7.5f) << what;
      EXPECT_GE(r.pesok().Pesok_Y, 550) << what;
    } else {
      EXPECT_FLOAT_EQ(r.pesok().Pesok_X, 7.5f) << what;
      EXPECT_FLOAT_EQ(r.pesok().Pesok_Y, c.y) << what;
    }
  }
}

TEST(Sand, LandsOnWholeCoordinatesFromMinus90To89AndFrom550To999) {
  Requests r;
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (int n = 0; n < 5000; ++n) {
    r.pesok().Pesok_Y = -530;
    r.pesok().newGenerate = true;
    r.frames(1);
    const float x = r.pesok().Pesok_X, y = r.pesok().Pesok_Y;
    ASSERT_EQ(x, std::floor(x)) << x;
    ASSERT_EQ(y, std::floor(y)) << y;
    ASSERT_FLOAT_EQ(r.at("Pesok").x, x);
    ASSERT_FLOAT_EQ(r.at("Pesok").y, y);
    minX = std::fmin(minX, x);
    maxX = std::fmax(maxX, x);
    minY = std::fmin(minY, y);
    maxY = std::fmax(maxY, y);
  }
  EXPECT_EQ(minX, -90);
  EXPECT_EQ(maxX, 89);
  EXPECT_EQ(minY, 550);
  EXPECT_EQ(maxY, 999);
}

// Each rides with the road and stops at the first y at or below its limit:
// -600 for the crossing, -485 for the sand patch.
TEST(CrossingAndSand, RideWithTheRoadAndParkAtTheFirstYAtOrBelowTheirLimit) {
  struct Ride {
    const char* object;
    float from, step;
    float afterOne, afterTwo, afterTwentyTwo;
  };
  const Ride rides[] = {
      {"Perehod", 100, 13, 87, 74, -186},
      {"Perehod", -590, 7, -597, -604, -604},
      {"Pesok", 100, 13, 87, 74, -186},
      {"Pesok", -480, 3, -483, -486, -486},
  };
  for (const Ride& ride : rides) {
    Requests r;
    float& y = std::string(ride.object) == "Perehod" ? r.perehod().PerehodY : r.pesok().Pesok_Y;
    y = ride.from;
    const std::string what = std::string(ride.object) + " from " + std::to_string(ride.from);
    r.drive(ride.step);
    EXPECT_FLOAT_EQ(y, ride.afterOne) << what;
    r.drive(ride.step);
    EXPECT_FLOAT_EQ(y, ride.afterTwo) << what;
    for (int step = 0; step < 20; ++step) r.drive(ride.step);
    EXPECT_FLOAT_EQ(y, ride.afterTwentyTwo) << what;
    EXPECT_FLOAT_EQ(r.at(ride.object).y, y) << what;
  }
}

TEST(Sand, LeavingARunHidesAndResetsItAndTheNextRunFindsItParked) {
  Hazards h;
  h.startRun();
  EXPECT_TRUE(h.shown("Pesok"));
  h.pesok().Pesok_X = 40;
  h.pesok().Pesok_Y = 120;  // in the middle of a gravel stretch
  h.leaveRun();
  EXPECT_FALSE(h.shown("Pesok"));
  EXPECT_FLOAT_EQ(h.pesok().Pesok_X, 0);
  EXPECT_FLOAT_EQ(h.pesok().Pesok_Y, -530);

  h.pesok().newGenerate = true;  // raised as the last run ended
  h.bm().faza_Game = game::kRunPhase;
  h.frames(1);
  EXPECT_TRUE(h.shown("Pesok"));
  EXPECT_FALSE(h.pesok().newGenerate) << "no sand on the first asphalt of a run";
  EXPECT_FLOAT_EQ(h.pesok().Pesok_Y, -530);
  EXPECT_TRUE(h.box("Pesok").enabled) << "the patch's box is never switched";
}

}  // namespace
}  // namespace vk
