#pragma once

// What holds of the shared state after every frame of random play, and from
// one frame of a run to the next: the checks of the invariant tests and the
// soak.

#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "core/field_table.h"
#include "platform/overlap.h"
#include "support/test_game.h"

namespace vk::test {

// What a frame starts from: the speed, and whether the player's car's box
// overlaps another box that reports to it, as the frame's physics steps
// will see them.
struct FrameStart {
  float speedCar;
  bool carTouching;
};

inline FrameStart frameStart(TestGame& g) {
  Scene& scene = g.scene();
  const GameObject& car = scene.get("My_Car");
  const TriggerBox& own = *car.box();
  bool touching = false;
  if (own.enabled) {
    const OrientedBox mine = placeBox(own, car.transform);
    for (const auto& o : scene.objects()) {
      const TriggerBox* b = o->box();
      if (o.get() == &car || !b || !b->enabled || scene.silent(own.layer, b->layer)) continue;
      touching = touching || overlaps(mine, placeBox(*b, o->transform));
    }
  }
  return {g.bm().speedCar, touching};
}

// Every value of the shared state that the game keeps in a range, after
// any frame.
inline void expectSane(TestGame& g, long frame, const FrameStart& start) {
  for (const game::FieldRef& f : game::fieldTable(g.shared())) {
    if (auto* v = std::get_if<float*>(&f.value)) {
      ASSERT_TRUE(std::isfinite(**v)) << f.name << " at frame " << frame;
    }
  }
  // Nothing in the scene is placed, turned or scaled by a NaN or an infinity.
  for (const auto& o : g.scene().objects()) {
    const Transform& t = o->transform;
    for (const float v : {t.x, t.y, t.depth, t.rotation, t.scaleX, t.scaleY})
      ASSERT_TRUE(std::isfinite(v)) << o->name() << " at frame " << frame;
  }
  ASSERT_FALSE(g.game->quitRequested()) << frame;
  const game::BasicModuleState& b = g.bm();
  ASSERT_TRUE(b.faza_Game == 1 || b.faza_Game == 2) << frame;
  ASSERT_GE(b.isprCar, 0) << frame;
  ASSERT_LE(b.isprCar, 20) << frame;
  ASSERT_GE(b.tipCar, 1) << frame;
  ASSERT_LE(b.tipCar, 4) << frame;
  ASSERT_GE(b.cvetCar, 1) << frame;
  ASSERT_LE(b.cvetCar, 4) << frame;
  ASSERT_TRUE(b.controlCar == 1 || b.controlCar == 2) << frame;
  ASSERT_TRUE(b.soundOn == 0 || b.soundOn == 1) << frame;
  ASSERT_TRUE(b.musicOn == 0 || b.musicOn == 1) << frame;
  ASSERT_GE(b.timeStart, 0.0f) << frame;
  ASSERT_LE(b.timeStart, 3.0f) << frame;
  // Only the car's contacts take the speed below 0, as its rules let them;
  // the road's speed law lifts it again while the run goes on and holds it
  // while the stop dialog is open or the menu shows. So a speed below 0
  // comes from a contact in this frame, or has not fallen since the last.
  if (b.speedCar < 0.0f) {
    ASSERT_TRUE(start.carTouching || b.speedCar >= start.speedCar)
        << "speed " << b.speedCar << " from " << start.speedCar << " with nothing on the car, frame " << frame;
  }
  ASSERT_LE(b.speedCar, 800.0f) << frame;
  ASSERT_GE(b.proDistance, 0) << frame;
  ASSERT_GE(b.carX, -180.0f) << frame;
  ASSERT_LE(b.carX, 180.0f) << frame;
  // The car clamps the heading to 45 degrees when it moves, and its picture
  // never turns past that. The shared heading itself may lie beyond for a
  // frame: the control steers after the car in some frames, and while the
  // car stands still (the menu, a pause) a lasting contact knocks it again
  // in every physics step, to be clamped when the car next moves.
  const float drawn = g.scene().get("My_Car").transform.rotation;
  ASSERT_GE(drawn, -45.0f) << frame;
  ASSERT_LE(drawn, 45.0f) << frame;
  ASSERT_GT(b.chuvUpr, 0.0f) << frame;
  ASSERT_LE(b.chuvUpr, 150.0f) << frame;
  // Each dialog belongs to its phase.
  ASSERT_TRUE(!b.flagExitGame || b.faza_Game == game::kMenuPhase) << frame;
  ASSERT_TRUE(!b.opros_Stop || b.faza_Game == game::kRunPhase) << frame;

  const game::DorogaState& d = g.shared().Doroga;
  ASSERT_GE(d.Element_D1, 1) << frame;
  ASSERT_LE(d.Element_D1, 4) << frame;
  ASSERT_GE(d.Element_D2, 1) << frame;
  ASSERT_LE(d.Element_D2, 4) << frame;
  if (b.faza_Game == game::kRunPhase) {
    // The lower segment always covers the bottom of the screen.
    ASSERT_GT(d.Element_D1Y, -800.0f) << frame;
    ASSERT_LE(d.Element_D1Y, 0.0f) << frame;
    ASSERT_FLOAT_EQ(d.Element_D2Y, d.Element_D1Y + 800.0f) << frame;
  }
}

// What holds from one frame of a run to the next: the countdown only runs
// down, the distance follows the speed, and the road's braking holds the car
// at 0 or above during the countdown and after a wreck. Only knocks take the
// speed below 0 (each physics step of a lasting contact takes 20 off, also
// while the stop dialog holds the road still), and the road then rolls back
// until the speed law has brought it up again; so the braking is looked at
// once the road has run a whole frame.
class RunWatch {
 public:
  void check(const game::BasicModuleState& b, long frame) {
    const bool inRun = b.faza_Game == game::kRunPhase;
    if (inRun && wasInRun_) {
      ASSERT_LE(b.timeStart, timeStart_) << "frame " << frame;
      if (b.speedCar >= 0.0f) {
        ASSERT_GE(b.proDistance, proDistance_) << "frame " << frame;
      } else {
        ASSERT_LE(b.proDistance, proDistance_) << "frame " << frame;
      }
      if (!b.opros_Stop && !wasPaused_ && (b.isprCar == 0 || b.timeStart > 0.0f)) {
        ASSERT_GE(b.speedCar, 0.0f) << "frame " << frame;
      }
    } else if (inRun) {
      ASSERT_EQ(b.proDistance, 0) << "a run starts from nothing, frame " << frame;
    }
    wasInRun_ = inRun;
    wasPaused_ = b.opros_Stop;
    timeStart_ = b.timeStart;
    proDistance_ = b.proDistance;
  }

 private:
  bool wasInRun_ = false;
  bool wasPaused_ = false;
  float timeStart_ = 0.0f;
  int proDistance_ = 0;
};

}  // namespace vk::test
