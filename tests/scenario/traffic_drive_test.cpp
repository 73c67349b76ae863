// Ten minutes of driving through the traffic with the wheel turned at random:
// after every frame each of the twelve traffic cars is where its rules allow,
// every respawn brings a fresh car into its own lane band clear of its group
// mates, and the player's car pays for the cars it touches.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "drive.h"
#include "platform/game_object.h"
#include "platform/overlap.h"
#include "run/run_fixture.h"

namespace vk {
namespace {

using test::Drive;
using test::driveName;
using test::RunGame;
using test::TestGameOptions;

// What the rules give each member, written out here rather than read from the
// game's member table, so that a wrong row there shows.
struct Member {
  const char* name;
  float baseSpeed;
  int bandFrom;  // respawn x values, inclusive
  int bandTo;
  std::array<int, 2> mates;
};

constexpr std::array<Member, game::kTrafficCars> kMembers{{
    {"Car_1_1", 260, -159, -118, {1, 2}},
    {"Car_1_2", 260, -159, -118, {0, 2}},
    {"Car_1_3", 260, -159, -118, {0, 1}},
    {"Car_2_1", 230, -66, -27, {4, 5}},
    {"Car_2_2", 230, -66, -27, {3, 5}},
    {"Car_2_3", 230, -66, -27, {3, 4}},
    {"Car_3_1", 200, 26, 65, {7, 8}},
    {"Car_3_2", 200, 26, 65, {6, 8}},
    {"Car_3_3", 200, 26, 65, {6, 7}},
    {"Car_4_1", 170, 117, 158, {10, 11}},
    {"Car_4_2", 170, 117, 158, {9, 11}},
    {"Car_4_3", 170, 117, 158, {9, 10}},
}};

// A car as it stood at the end of a frame: its shared fields and its placed
// trigger box.
struct Seen {
  game::TrafficCar fields;
  OrientedBox box;
};

bool isCode(int v) { return v >= 1 && v <= 4; }

class TrafficDrive : public testing::TestWithParam<Drive> {};

TEST_P(TrafficDrive, TenMinutesOfRandomSteeringKeepEveryCarToItsRules) {
  const Drive d = GetParam();
  TestGameOptions o = TestGameOptions::screen(d.w, d.h);
  o.seed = d.seed;  // the script order is shuffled, as by default
  // Only the traffic may cost the car its condition here; houses and the
  // embankment have their own drive (hazards_drive_test.cpp).
  o.hazards = false;
  RunGame g(o);

  std::array<GameObject*, game::kTrafficCars> objects{};
  for (size_t i = 0; i < objects.size(); ++i) objects[i] = &g.scene().get(kMembers[i].name);
  GameObject& myCar = g.scene().get("My_Car");
  auto& cars = g.bm().cars;

  auto look = [&](std::array<Seen, game::kTrafficCars>& seen) {
    for (size_t i = 0; i < seen.size(); ++i)
      seen[i] = {cars[i], placeBox(*objects[i]->box(), objects[i]->transform)};
  };

  g.pressStart();
  ASSERT_EQ(g.bm().faza_Game, game::kRunPhase);

  std::mt19937 rng(static_cast<unsigned>(d.seed) * 7919u + 13u);
  std::uniform_real_distribution<float> wheelX(0.0f, g.w());
  std::uniform_real_distribution<float> wheelY(0.01f * g.h(), 0.24f * g.h());  // the wheel's bottom quarter
  std::uniform_int_distribution<int> holdFor(6, 120);                          // frames until the hand changes

  std::array<Seen, game::kTrafficCars> before{}, after{};
  look(before);
  OrientedBox myBoxBefore = placeBox(*myCar.box(), myCar.transform);

  std::array<int, game::kTrafficCars> respawns{};
  std::array<bool, 4> typeSeen{}, colourSeen{};
  int restores = 0, contacts = 0, pointsLost = 0;
  bool held = false;
  int nextChange = 0;
  const float dt = 1.0f / 60.0f;
  const long frames = 60L * 60 * 10;

  for (long f = 0; f < frames; ++f) {
    if (--nextChange <= 0) {
      nextChange = holdFor(rng);
      const int hand = static_cast<int>(rng() % 3);
      if (hand == 0 && held) {
        g.input.pointerUp();
        held = false;
      } else if (!held) {
        g.input.pointerDown(wheelX(rng), wheelY(rng));
        held = true;
      } else {
        g.input.pointerMove(wheelX(rng), wheelY(rng));
      }
    }
    // Enough contacts wreck the car, and nothing ends a wrecked run yet: the
    // condition is put back by hand before it runs out, and counted.
    if (g.bm().isprCar <= 8) {
      g.bm().isprCar = 20;
      ++restores;
    }
    const int conditionBefore = g.bm().isprCar;
    const float playerSpeedBefore = g.bm().speedCar;

    g.frames(1, dt);
    g.game->events().clear();
    look(after);

    const game::BasicModuleState& b = g.bm();
    ASSERT_EQ(b.faza_Game, game::kRunPhase) << "frame " << f;
    ASSERT_FALSE(b.opros_Stop) << "frame " << f;
    ASSERT_TRUE(std::isfinite(b.speedCar) && std::isfinite(b.carX) && std::isfinite(b.ugolPovorota)) << f;

    // The physics step of this frame saw the boxes as the last frame left them.
    const int steps = g.game->engine().physicsStepsLastFrame();
    int touching = 0;
    for (const Seen& s : before) touching += overlaps(s.box, myBoxBefore);
    const int lost = conditionBefore - b.isprCar;
    ASSERT_GE(lost, 0) << "frame " << f;
    if (lost > 0) {
      ++contacts;
      pointsLost += lost;
      // At most two points per touching car and step, and only while one touches.
      ASSERT_GT(touching, 0) << "condition lost with no traffic car on My_Car, frame " << f;
      ASSERT_LE(lost, 2 * touching * steps) << "frame " << f;
    }

    std::array<int, game::kLaneGroups> groupRespawns{};
    for (size_t i = 0; i < cars.size(); ++i) {
      const Member& m = kMembers[i];
      const game::TrafficCar& c = after[i].fields;
      const game::TrafficCar& was = before[i].fields;
      const Transform& t = objects[i]->transform;
      SCOPED_TRACE(std::string(m.name) + " at frame " + std::to_string(f));

      ASSERT_TRUE(std::isfinite(c.speedCar) && std::isfinite(c.bazSpCar) && std::isfinite(c.ugolCar) &&
                  std::isfinite(c.xCar) && std::isfinite(c.yCar));
      ASSERT_GE(c.xCar, -350.0f);
      ASSERT_LE(c.xCar, 350.0f);
      ASSERT_GE(c.ugolCar, -45.0f);
      ASSERT_LE(c.ugolCar, 45.0f);
      ASSERT_GE(c.speedCar, -100.0f);
      ASSERT_LE(c.yCar, 1000.0f);
      ASSERT_EQ(c.bazSpCar, m.baseSpeed);
      ASSERT_TRUE(isCode(c.tipCar)) << c.tipCar;
      ASSERT_TRUE(isCode(c.cvetCar)) << c.cvetCar;
      // The object shows what the shared state says.
      ASSERT_EQ(t.x, c.xCar);
      ASSERT_EQ(t.y, c.yCar);
      ASSERT_EQ(t.rotation, c.ugolCar);

      // Nothing but a respawn lifts a car by more than a few units a frame.
      if (c.yCar - was.yCar <= 300.0f) continue;
      ++respawns[i];
      ++groupRespawns[i / game::kCarsPerGroup];
      typeSeen[static_cast<size_t>(c.tipCar - 1)] = true;
      colourSeen[static_cast<size_t>(c.cvetCar - 1)] = true;

      // It came from -500 or below: the last frame may have left it a frame's
      // fall above that.
      const float fall = (std::fmax(playerSpeedBefore, b.speedCar) + 100.0f) * dt;
      ASSERT_LE(was.yCar - fall, -500.0f) << "from y " << was.yCar;
      ASSERT_GE(c.yCar, 501.0f);
      ASSERT_LE(c.yCar, 699.0f);
      ASSERT_EQ(c.yCar, std::floor(c.yCar));
      ASSERT_EQ(c.xCar, std::floor(c.xCar)) << "x " << c.xCar;
      ASSERT_GE(c.xCar, static_cast<float>(m.bandFrom));
      ASSERT_LE(c.xCar, static_cast<float>(m.bandTo));
      ASSERT_EQ(c.ugolCar, 0.0f);
      ASSERT_EQ(c.speedCar, m.baseSpeed);
      ASSERT_FALSE(c.brakeCar);
      for (int mate : m.mates) {
        // The mate's step ran before or after this car's: it stood where this
        // frame or the last one left it, below 200 and clear of the new car.
        const Seen& now = after[static_cast<size_t>(mate)];
        const Seen& then = before[static_cast<size_t>(mate)];
        ASSERT_TRUE(now.fields.yCar < 200.0f || then.fields.yCar < 200.0f)
            << kMembers[static_cast<size_t>(mate)].name << " at y " << now.fields.yCar;
        ASSERT_FALSE(overlaps(after[i].box, now.box)) << kMembers[static_cast<size_t>(mate)].name;
        ASSERT_FALSE(overlaps(after[i].box, then.box)) << kMembers[static_cast<size_t>(mate)].name;
      }
    }
    for (int n : groupRespawns) ASSERT_LE(n, 1) << "two cars of one lane group respawned in frame " << f;

    before = after;
    myBoxBefore = placeBox(*myCar.box(), myCar.transform);
  }

  int fewest = respawns[0], most = respawns[0], total = 0;
  for (size_t i = 0; i < respawns.size(); ++i) {
    EXPECT_GE(respawns[i], 5) << kMembers[i].name << " came back too seldom";
    fewest = std::min(fewest, respawns[i]);
    most = std::max(most, respawns[i]);
    total += respawns[i];
  }
  for (int k = 0; k < 4; ++k) {
    EXPECT_TRUE(typeSeen[static_cast<size_t>(k)]) << "car type " << k + 1;
    EXPECT_TRUE(colourSeen[static_cast<size_t>(k)]) << "colour " << k + 1;
  }
  EXPECT_GE(contacts, 10) << "the player's car hardly met the traffic";
  std::printf("[traffic drive] seed %llu %dx%d: %d respawns (%d..%d a car), %d condition restores, "
              "%d contacts costing %d points\n",
              static_cast<unsigned long long>(d.seed), d.w, d.h, total, fewest, most, restores, contacts,
              pointsLost);
}

INSTANTIATE_TEST_SUITE_P(Drives, TrafficDrive,
                         testing::Values(Drive{1, 480, 800}, Drive{2, 480, 800}, Drive{3, 1080, 2400},
                                         Drive{4, 1080, 2400}),
                         driveName);

}  // namespace
}  // namespace vk
