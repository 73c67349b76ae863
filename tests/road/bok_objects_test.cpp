// The roadside: tree rows that wrap and are dressed anew, the embankment in
// row 1 and the houses in row 3, kept away from the crossing, the
// embankment's cars, and the boxes the cars meet.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "hazards/hazards_fixture.h"
#include "platform/overlap.h"
#include "road/bok_objects.h"

namespace vk {
namespace {

using test::Roadside;

const char* const kEmbankment[] = {"Nasip", "TNasip", "Car_B1", "Car_B2", "Car_B3"};

std::string tree(const char* side, int row) { return std::string("Derevo") + side + std::to_string(row); }
std::string treeShadow(const char* side, int row) { return "T" + tree(side, row); }

// A run on a standing road; rows that are told to wrap stand at -520 and so
// land exactly at 520.
struct Rows : Roadside {
  explicit Rows(std::uint64_t seed = 5) : Roadside(seed) {
    startRun();
    bm().speedCar = 0;
  }
  void wrapRow(float game::BokObjectsState::*row) {
    rows().*row = -520;
    frames(1);
  }
  game::BokObjects& bok() { return script<game::BokObjects>("BokObjects"); }
  bool embankmentShown() {
    bool all = true, any = false;
    for (const char* name : kEmbankment) {
      all = all && shown(name);
      any = any || shown(name);
    }
    EXPECT_EQ(all, any) << "the embankment shows as one";
    EXPECT_EQ(box("Nasip").enabled, any);
    EXPECT_EQ(box("TNasip").enabled, any);
    return any;
  }
  bool treeShown(const char* side, int row) {
    EXPECT_EQ(shown(tree(side, row)), shown(treeShadow(side, row))) << "a tree shows with its shadow";
    return shown(tree(side, row));
  }
};

TEST(Roadside, ARowGoingFromMinus515ToMinus526LandsAt514DressedAnew) {
  Rows r;
  r.rows().Derevo2_Y = -515;
  const float leftTurn = r.at("DerevoL2").rotation, rightTurn = r.at("DerevoP2").rotation;
  r.drive(11);
  EXPECT_NEAR(r.rows().Derevo2_Y, 514, 1e-3);
  EXPECT_NEAR(r.rows().Derevo1_Y, -271, 1e-3) << "the other rows only ride";
  const game::BokObjects::Dressing& d = r.bok().dressing[1];
  const std::array<float, 2> turnBefore{leftTurn, rightTurn};
  const std::array<const char*, 2> sides{"L", "P"};
  for (size_t s = 0; s < 2; ++s) {
    const std::string name = tree(sides[s], 2), shadow = treeShadow(sides[s], 2);
    EXPECT_GE(d.U[s], 0) << name;
    EXPECT_LT(d.U[s], 360) << name;
    EXPECT_EQ(d.U[s], std::floor(d.U[s])) << name;
    EXPECT_GE(d.Tek[s], 1) << name;
    EXPECT_LE(d.Tek[s], 3) << name;
    EXPECT_FLOAT_EQ(r.at(name).rotation, turnBefore[s] + d.U[s]) << "turned further, " << name;
    EXPECT_FLOAT_EQ(r.at(shadow).rotation, turnBefore[s] + d.U[s]) << shadow;
    EXPECT_EQ(r.spriteName(name), "Textura_Der" + std::to_string(d.Tek[s]));
    EXPECT_EQ(r.spriteName(shadow), "Textura_TDer" + std::to_string(d.Tek[s]));
    EXPECT_FLOAT_EQ(r.at(name).y, r.rows().Derevo2_Y);
    EXPECT_FLOAT_EQ(r.at(shadow).y, r.rows().Derevo2_Y - 20);
    EXPECT_TRUE(r.treeShown(sides[s], 2)) << "rows 2 and 4 are always trees";
  }
}

TEST(Roadside, TheEmbankmentComesOnlyOnADrawOf0AndMoreThan250FromTheCrossing) {
  struct Case {
    float crossingY;  // row 1 lands at 520
    bool allowed;
  };
  const Case cases[] = {{-600, true}, {705, false}, {770, false}, {770.5f, true}, {269.5f, true}, {270, false}};
  for (const Case& c : cases) {
    Rows r;
    r.shared.Perehod.PerehodY = c.crossingY;
    int shownCount = 0, drawsOf0 = 0;
    for (int n = 0; n < 40; ++n) {
      r.wrapRow(&game::BokObjectsState::Derevo1_Y);
      const bool want = c.allowed && r.bok().Sl_Chislo == 0;
      const std::string what = "crossing at " + std::to_string(c.crossingY) + ", wrap " + std::to_string(n);
      ASSERT_EQ(r.embankmentShown(), want) << what;
      EXPECT_EQ(r.treeShown("L", 1), !want) << what;
      EXPECT_EQ(r.treeShown("P", 1), !want) << what;
      shownCount += want;
      drawsOf0 += r.bok().Sl_Chislo == 0;
    }
    EXPECT_GT(drawsOf0, 5) << c.crossingY;
    if (c.allowed) {
      EXPECT_GT(shownCount, 5) << c.crossingY;
    }
  }
  // The crossing at 700 and row 1 wrapping to 515: trees whatever is drawn.
  Rows r;
  r.shared.Perehod.PerehodY = 700;
  for (int n = 0; n < 30; ++n) {
    r.rows().Derevo1_Y = -515;
    r.drive(10);
    ASSERT_NEAR(r.rows().Derevo1_Y, 515, 1e-3);
    ASSERT_FALSE(r.embankmentShown()) << "wrap " << n << ", draw " << r.bok().Sl_Chislo;
  }
}

TEST(Roadside, AHouseTakesTheSideItsDrawSaysAndThePictureOfThatSidesTreeVariant) {
  Rows r;
  r.shared.Perehod.PerehodY = -600;
  std::array<int, 3> seen{};
  for (int n = 0; n < 90; ++n) {
    r.wrapRow(&game::BokObjectsState::Derevo3_Y);
    const int draw = r.bok().Sl_Chislo1;
    const game::BokObjects::Dressing& d = r.bok().dressing[2];
    const std::string what = "wrap " + std::to_string(n) + ", draw " + std::to_string(draw);
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, 2);
    ++seen[static_cast<size_t>(draw)];
    EXPECT_EQ(r.shown("DomL"), draw == 0) << what;
    EXPECT_EQ(r.box("DomL").enabled, draw == 0) << what;
    EXPECT_EQ(r.shown("DomP"), draw == 1) << what;
    EXPECT_EQ(r.box("DomP").enabled, draw == 1) << what;
    EXPECT_EQ(r.treeShown("L", 3), draw != 0) << what;
    EXPECT_EQ(r.treeShown("P", 3), draw != 1) << what;
    if (draw == 0) {
      EXPECT_EQ(r.spriteName("DomL"), "Textura_Dom" + std::to_string(d.Tek[0])) << what;
    }
    if (draw == 1) {
      EXPECT_EQ(r.spriteName("DomP"), "Textura_Dom" + std::to_string(d.Tek[1])) << what;
    }
    EXPECT_FLOAT_EQ(r.at("DomL").y, 520) << what;
    EXPECT_FLOAT_EQ(r.at("DomP").y, 520) << what;
  }
  for (int draw = 0; draw < 3; ++draw) EXPECT_GT(seen[static_cast<size_t>(draw)], 15) << draw;
}

TEST(Roadside, NoHouseWithin250OfTheCrossingEvenAfterAPassWithOne) {
  Rows r;
  for (float crossingY : {770.0f, 270.0f, 600.0f}) {
    // A pass with a house, then one near the crossing.
    r.shared.Perehod.PerehodY = -600;
    do r.wrapRow(&game::BokObjectsState::Derevo3_Y);
    while (!r.shown("DomL") && !r.shown("DomP"));
    r.shared.Perehod.PerehodY = crossingY;
    for (int n = 0; n < 12; ++n) {
      r.wrapRow(&game::BokObjectsState::Derevo3_Y);
      const std::string what = "crossing at " + std::to_string(crossingY) + ", draw " +
                               std::to_string(r.bok().Sl_Chislo1);
      EXPECT_FALSE(r.shown("DomL") || r.shown("DomP")) << what;
      EXPECT_FALSE(r.box("DomL").enabled || r.box("DomP").enabled) << what;
      EXPECT_TRUE(r.treeShown("L", 3) && r.treeShown("P", 3)) << what;
    }
  }
}

TEST(Roadside, TheEmbankmentCarsDriveRightWhateverTheRoadAndStartAgainAtMinus400) {
  struct Case {
    float x;
    float after;  // moved 3 units
  };
  const Case cases[] = {{399, -400}, {397, 400}, {-400, -397}, {100, 103}};
  for (const Case& c : cases) {
    Rows r;  // the road stands, and the embankment is not shown
    r.rows().Car_B1X = c.x;
    r.rows().Car_B2X = c.x;
    r.frames(1, 3.0f / 200.0f);
    EXPECT_FLOAT_EQ(r.rows().Car_B1X, c.after) << c.x;
    EXPECT_FLOAT_EQ(r.at("Car_B1").x, c.after) << c.x;
    EXPECT_FLOAT_EQ(r.at("Car_B2").x, c.after) << c.x;
  }
  // B1 and B3 in the deck's upper lane, B2 in its lower one.
  Rows r;
  r.frames(1);
  const float deck = r.rows().Derevo1_Y;
  EXPECT_FLOAT_EQ(r.at("Nasip").y, deck);
  EXPECT_FLOAT_EQ(r.at("TNasip").y, deck - 66);
  EXPECT_FLOAT_EQ(r.at("Car_B1").y, deck + 25);
  EXPECT_FLOAT_EQ(r.at("Car_B2").y, deck - 25);
  EXPECT_FLOAT_EQ(r.at("Car_B3").y, deck + 25);
  EXPECT_FLOAT_EQ(r.at("DomL").y, r.rows().Derevo3_Y);
}

TEST(Roadside, EveryRunBeginsWithPlainTreesAndLeavingHidesEverything) {
  Rows r;
  r.shared.Perehod.PerehodY = -600;
  while (!r.embankmentShown()) r.wrapRow(&game::BokObjectsState::Derevo1_Y);
  while (!r.shown("DomL") && !r.shown("DomP")) r.wrapRow(&game::BokObjectsState::Derevo3_Y);
  r.bm().speedCar = 300;
  r.frames(3);
  const game::BokObjectsState rowsBefore = r.rows();

  r.leaveRun();
  for (int row = 1; row <= 4; ++row)
    for (const char* side : {"L", "P"}) EXPECT_FALSE(r.treeShown(side, row)) << tree(side, row);
  EXPECT_FALSE(r.embankmentShown());
  for (const char* house : {"DomL", "DomP"}) {
    EXPECT_FALSE(r.shown(house)) << house;
    EXPECT_FALSE(r.box(house).enabled) << house;
  }

  r.bm().faza_Game = game::kRunPhase;
  r.bm().speedCar = 0;
  r.frames(1);
  for (int row = 1; row <= 4; ++row)
    for (const char* side : {"L", "P"}) EXPECT_TRUE(r.treeShown(side, row)) << tree(side, row);
  EXPECT_FALSE(r.embankmentShown());
  EXPECT_FALSE(r.shown("DomL") || r.shown("DomP") || r.box("DomL").enabled || r.box("DomP").enabled);
  EXPECT_EQ(r.rows().Derevo1_Y, rowsBefore.Derevo1_Y) << "the rows carry over";
  EXPECT_EQ(r.rows().Derevo3_Y, rowsBefore.Derevo3_Y);
}

TEST(Roadside, TheStopDialogHoldsEverything) {
  Rows r;
  r.bm().opros_Stop = true;
  const game::BokObjectsState before = r.rows();
  r.rows().Derevo4_Y = -600;
  for (int f = 0; f < 5; ++f) r.drive(10);
  EXPECT_EQ(r.rows().Derevo1_Y, before.Derevo1_Y);
  EXPECT_EQ(r.rows().Derevo4_Y, -600) << "no wrap either";
  EXPECT_EQ(r.rows().Car_B1X, before.Car_B1X);
}

// The boxes the cars meet: houses and ramps from x 200 outwards, on both
// sides, and nothing over the carriageway between.
TEST(Roadside, HouseAndRampBoxesBeginAtX200) {
  Rows r;
  for (const char* name : {"DomL", "DomP", "Nasip", "TNasip"}) r.box(name).enabled = true;
  auto hits = [&](const char* name, float x, float y) {
    const GameObject& o = r.scene.get(name);
    const OrientedBox probe = placeBox(TriggerBox{{0.5f, 0.5f}}, Transform{x, y});
    return overlaps(placeBox(*o.box(), o.transform), probe);
  };
  struct Case {
    const char* name;
    float x, dy;  // the probe, from the row's y
    bool hit;
  };
  const Case cases[] = {
      {"DomL", -200.5f, 0, true},   {"DomL", -199.5f, 0, false}, {"DomL", -316, 55, true},
      {"DomP", 200.5f, 0, true},    {"DomP", 199.5f, 0, false},  {"DomP", 316, -55, true},
      {"DomP", 250, 65, false},     {"Nasip", -200.5f, 0, true}, {"Nasip", -199.5f, 0, false},
      {"Nasip", -399, 50, true},    {"Nasip", -300, -95, true},  {"Nasip", -300, 60, false},
      {"TNasip", 200.5f, 0, true},  {"TNasip", 199.5f, 0, false}, {"TNasip", 399, 50, true},
      {"TNasip", 300, -95, true},   {"TNasip", 300, -105, false}, {"Nasip", 0, 0, false},
  };
  for (const Case& c : cases) {
    const bool house = c.name[0] == 'D';
    const float rowY = house ? r.rows().Derevo3_Y : r.rows().Derevo1_Y;
    EXPECT_EQ(hits(c.name, c.x, rowY + c.dy), c.hit) << c.name << " at " << c.x << ", " << c.dy;
  }
}

}  // namespace
}  // namespace vk
