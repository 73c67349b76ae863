// Twenty minutes of a scripted drive among the road's hazards and the
// roadside: the wheel weaves across the road, then holds the car against one
// roadside, then the other. After every frame the crossing lies on asphalt
// that follows asphalt, the sand patch on gravel, no embankment or house
// stands near the crossing, and the car pays exactly for what it touched:
// houses and the embankment cost a point a step, pedestrians and the sand
// only slow it and throw its steering.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/contact_kind.h"
#include "drive.h"
#include "platform/game_object.h"
#include "platform/overlap.h"
#include "run/run_fixture.h"

namespace vk {
namespace {

using game::ContactKind;
using test::Drive;
using test::driveName;
using test::RunGame;
using test::TestGameOptions;

constexpr float kPi = 3.14159265f;

// Where the wheel is held at t seconds into the drive, as a fraction of the
// screen's width, or below 0 for no hand on it. A cycle of 40 seconds: a
// weave, the left roadside, a slower weave, the right roadside, straight on.
float wheelAt(float t) {
  const float c = std::fmod(t, 40.0f);
  if (c < 10.0f) return 0.5f - 0.35f * std::sin(2.0f * kPi * c / 5.0f);
  if (c < 16.0f) return 0.02f;
  if (c < 26.0f) return 0.5f + 0.3f * std::sin(2.0f * kPi * c / 7.0f);
  if (c < 32.0f) return 0.98f;
  return -1.0f;
}

// What the player's car's box overlaps, as the coming frame's physics steps
// will see it.
struct Touching {
  int walls = 0;  // houses and embankment ramps
  int pedestrians = 0;
  int sand = 0;
  int other = 0;
  std::array<int, 4> byWall{};  // DomL, DomP, Nasip, TNasip
};

Touching touching(Scene& scene) {
  Touching t;
  const GameObject& car = scene.get("My_Car");
  const OrientedBox mine = placeBox(*car.box(), car.transform);
  for (const auto& o : scene.objects()) {
    const TriggerBox* b = o->box();
    if (o.get() == &car || !b || !b->enabled || scene.silent(car.box()->layer, b->layer)) continue;
    if (!overlaps(mine, placeBox(*b, o->transform))) continue;
    const ContactKind kind = game::contactOf(*o).kind;
    switch (kind) {
      case ContactKind::HouseLeft:
      case ContactKind::HouseRight:
      case ContactKind::EmbankmentLeft:
      case ContactKind::EmbankmentRight:
        ++t.walls;
        ++t.byWall[static_cast<size_t>(static_cast<int>(kind) - static_cast<int>(ContactKind::HouseLeft))];
        break;
      case ContactKind::Pedestrian:
        ++t.pedestrians;
        break;
      case ContactKind::Sand:
        ++t.sand;
        break;
      default:
        ++t.other;
    }
  }
  return t;
}

// The kind of road segment at y, 0 where none lies.
int segmentAt(const game::DorogaState& d, float y) {
  if (std::fabs(y - d.Element_D1Y) < 400.0f) return d.Element_D1;
  if (std::fabs(y - d.Element_D2Y) < 400.0f) return d.Element_D2;
  return 0;
}

bool onScreen(float y, float halfHeight) { return y + halfHeight > -400.0f && y - halfHeight < 400.0f; }

class HazardsDrive : public testing::TestWithParam<Drive> {};

TEST_P(HazardsDrive, TwentyMinutesKeepEveryHazardWhereItBelongsAndTheCarPaysForWhatItTouches) {
  const Drive d = GetParam();
  TestGameOptions o = TestGameOptions::screen(d.w, d.h);
  o.seed = d.seed;
  // The traffic drives but touches nothing, so that only the hazards and
  // the roadside meet the car, and hit the pedestrians.
  o.traffic = false;
  RunGame g(o);
  Scene& scene = g.scene();
  const game::SharedState& s = g.shared();
  g.pressStart();
  ASSERT_EQ(g.bm().faza_Game, game::kRunPhase);
  ASSERT_EQ(g.bm().controlCar, 1);

  const float dt = 1.0f / 60.0f;
  const float frameScroll = 800.0f * dt;  // the most the road moves in a frame
  const long frames = 60L * 60 * 20;
  bool held = false;
  int crossings = 0, patches = 0, embankments = 0, restores = 0, slowedOnSand = 0, pedestrianHits = 0;
  std::array<int, 4> houses{};  // shown left, right; wall contacts counted below
  std::array<int, 4> wallSteps{};
  int pointsLost = 0;
  bool embankmentWas = false, houseLeftWas = false, houseRightWas = false;

  for (long f = 0; f < frames; ++f) {
    const float fx = wheelAt(static_cast<float>(f) * dt);
    if (fx >= 0.0f) {
      if (held)
        g.input.pointerMove(fx * g.w(), 0.1f * g.h());
      else
        g.input.pointerDown(fx * g.w(), 0.1f * g.h());
      held = true;
    } else if (held) {
      g.input.pointerUp();
      held = false;
    }
    // Houses and the embankment wear the car down, and nothing ends a
    // wrecked run yet: the condition is put back before it runs out, and
    // counted.
    if (g.bm().isprCar <= 8) {
      g.bm().isprCar = 20;
      ++restores;
    }
    const Touching t = touching(scene);
    const int conditionBefore = g.bm().isprCar;
    const float speedBefore = g.bm().speedCar;
    const float crossingBefore = s.Perehod.PerehodY, sandBefore = s.Pesok.Pesok_Y;

    g.frames(1, dt);
    g.game->events().clear();
    const game::BasicModuleState& b = g.bm();
    const int steps = g.game->engine().physicsStepsLastFrame();
    SCOPED_TRACE("frame " + std::to_string(f));
    ASSERT_EQ(t.other, 0) << "only the hazards and the roadside reach the car";

    // A point for each step against each house or ramp; nothing else costs any.
    ASSERT_EQ(conditionBefore - b.isprCar, steps * t.walls);
    pointsLost += steps * t.walls;
    for (size_t k = 0; k < wallSteps.size(); ++k) wallSteps[k] += steps * t.byWall[k];
    if (steps > 0 && t.walls == 0 && t.pedestrians + t.sand > 0) {
      // Thrown steering: 10 after a pedestrian, 40 on the sand with the
      // wheel, recovering at 100 a second in the frame.
      ASSERT_LE(b.chuvUpr, (t.pedestrians > 0 ? 10.0f : 40.0f) + 100.0f * dt + 1e-3f);
      // Above the ramp of the speed law the road adds 7 a second, less than
      // a pedestrian or a step of sand takes.
      if (speedBefore > 340.0f && speedBefore < 790.0f) {
        ASSERT_LT(b.speedCar, speedBefore) << "slowed";
        slowedOnSand += t.sand > 0;
      }
      pedestrianHits += t.pedestrians;
    }

    // The crossing comes onto an asphalt segment queued after asphalt, at
    // its centre, and rides on asphalt.
    const float crossingY = s.Perehod.PerehodY;
    if (crossingBefore <= -600.0f && crossingY > -600.0f) {
      ++crossings;
      ASSERT_EQ(s.Doroga.Element_D1, 1);
      ASSERT_EQ(s.Doroga.Element_D2, 1);
      ASSERT_NEAR(crossingY, s.Doroga.Element_D2Y, frameScroll + 1.0f);
    }
    if (crossingY > -600.0f && onScreen(crossingY, 45.0f)) {
      ASSERT_EQ(segmentAt(s.Doroga, crossingY - 45.0f), 1) << "crossing at " << crossingY;
      ASSERT_EQ(segmentAt(s.Doroga, crossingY + 45.0f), 1) << "crossing at " << crossingY;
    }
    // The sand patch lands on gravel and rides on it.
    const float sandY = s.Pesok.Pesok_Y;
    if (sandBefore <= -480.0f && sandY >= 550.0f) {
      ++patches;
      ASSERT_EQ(s.Doroga.Element_D2, 2);
    }
    if (sandY > -485.0f && onScreen(sandY, 45.0f)) {
      ASSERT_EQ(segmentAt(s.Doroga, sandY - 45.0f), 2) << "sand at " << sandY;
      ASSERT_EQ(segmentAt(s.Doroga, sandY + 45.0f), 2) << "sand at " << sandY;
    }

    // No embankment or house near a riding crossing. The roadside may have
    // judged the distance from the crossing's place of the last frame, so
    // one frame's scroll is allowed for.
    const bool embankment = scene.get("Nasip").sprite()->enabled;
    const bool houseLeft = scene.get("DomL").sprite()->enabled, houseRight = scene.get("DomP").sprite()->enabled;
    if (crossingY > -600.0f) {
      if (embankment) {
        ASSERT_GT(std::fabs(crossingY - s.BokObjects.Derevo1_Y), 250.0f - frameScroll);
      }
      if (houseLeft || houseRight) {
        ASSERT_GT(std::fabs(crossingY - s.BokObjects.Derevo3_Y), 250.0f - frameScroll);
      }
    }
    embankments += embankment && !embankmentWas;
    houses[0] += houseLeft && !houseLeftWas;
    houses[1] += houseRight && !houseRightWas;
    embankmentWas = embankment;
    houseLeftWas = houseLeft;
    houseRightWas = houseRight;
  }

  EXPECT_GE(crossings, 50);
  EXPECT_GE(patches, 30);
  EXPECT_GE(embankments, 20);
  EXPECT_GE(houses[0], 20);
  EXPECT_GE(houses[1], 20);
  EXPECT_GE(pedestrianHits, 20) << "the weave meets the pedestrians";
  EXPECT_GE(slowedOnSand, 20) << "frames on the sand at cruising speed";
  const char* walls[] = {"DomL", "DomP", "Nasip", "TNasip"};
  for (size_t k = 0; k < wallSteps.size(); ++k) EXPECT_GE(wallSteps[k], 5) << walls[k] << " was hardly met";
  std::printf("[hazards drive] seed %llu %dx%d: %d crossings, %d sand patches, %d embankments, %d + %d houses; "
              "%d pedestrian hits, %d frames slowed on sand, %d points lost to walls (DomL %d, DomP %d, Nasip %d, "
              "TNasip %d), %d condition restores\n",
              static_cast<unsigned long long>(d.seed), d.w, d.h, crossings, patches, embankments, houses[0],
              houses[1], pedestrianHits, slowedOnSand, pointsLost, wallSteps[0], wallSteps[1], wallSteps[2],
              wallSteps[3], restores);
}

INSTANTIATE_TEST_SUITE_P(Drives, HazardsDrive, testing::Values(Drive{1, 480, 800}, Drive{2, 1080, 2400}), driveName);

}  // namespace
}  // namespace vk
