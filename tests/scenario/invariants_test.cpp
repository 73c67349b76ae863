// Long random play by a restless player: whatever it does, the shared state
// stays sane, and it gets to play every screen.

#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <variant>

#include "core/field_table.h"
#include "platform/overlap.h"
#include "random_player.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::PlayReport;
using test::RandomPlayer;
using test::TestGame;
using test::TestGameOptions;

// What a frame starts from: the speed, and whether the player's car's box
// overlaps another box that reports to it, as the frame's physics steps
// will see them.
struct FrameStart {
  float speedCar;
  bool carTouching;
};

FrameStart frameStart(TestGame& g) {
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
void expectSane(TestGame& g, long frame, const FrameStart& start) {
  for (const game::FieldRef& f : game::fieldTable(g.shared())) {
    if (auto* v = std::get_if<float*>(&f.value)) {
      ASSERT_TRUE(std::isfinite(**v)) << f.name << " at frame " << frame;
    }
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

TEST(Invariants, RandomPlayKeepsEveryValueInItsRange) {
  struct Case {
    std::uint32_t seed;
    int w, h;
  };
  const Case cases[] = {{1, 480, 800},  {2, 1080, 2400}, {3, 720, 1280},
                        {4, 1440, 3200}, {5, 480, 800},   {6, 1080, 2400}};
  int finished = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "seed " << c.seed << ", " << c.w << "x" << c.h);
    TestGameOptions o = TestGameOptions::screen(c.w, c.h);
    o.seed = c.seed;
    o.shuffle = true;  // scripts in a new order every frame
    TestGame g(o);
    RandomPlayer player(g, c.seed);
    RunWatch watch;
    const long frames = 60L * 60 * 3;  // three minutes of play
    for (long f = 0; f < frames; ++f) {
      const FrameStart start = frameStart(g);
      player.step();
      g.game->events().clear();
      expectSane(g, f, start);
      watch.check(g.bm(), f);
      if (HasFatalFailure()) {
        std::cout << "[ random play ] seed " << c.seed << " stopped: " << player.report().line() << std::endl;
        return;
      }
    }

    const PlayReport& r = player.report();
    const std::string line = r.line();
    std::cout << "[ random play ] seed " << c.seed << " " << c.w << "x" << c.h << ": " << line << std::endl;
    RecordProperty("seed" + std::to_string(c.seed), line);

    // The buttons it aimed at all did their part.
    EXPECT_EQ(r.missedTaps, 0) << "first: " << r.firstMiss;
    EXPECT_GE(r.checkedTaps, 60);
    // Every wreck but perhaps the last is ended by the end-of-run tap.
    EXPECT_GE(r.finished + 1, r.wrecks);
    // It played: most of the time in runs, started in both modes.
    EXPECT_GE(r.framesInRun, r.frames / 2);
    EXPECT_GE(r.framesDriving, r.frames / 3);
    EXPECT_GE(r.runsStarted[1], 3);
    EXPECT_GE(r.runsStarted[2], 3);
    // Both dialogs opened and answered every way it is allowed to.
    EXPECT_GE(r.quitOpened, 3);
    EXPECT_GE(r.quitAnswered, r.quitOpened - 1);
    EXPECT_GE(r.stopToMenu, 3);
    EXPECT_GE(r.stopResumed, 3);
    EXPECT_GE(r.stopToMenu + r.stopResumed, r.stopOpened - 1);
    finished += r.finished;
  }
  // Some runs ended in a wreck and went back to the menu with the end-of-run tap.
  EXPECT_GE(finished, 4);
}

// Heap in use, as the C library counts it (the sanitizers' allocator does
// not keep these counts).
size_t heapInUse() { return mallinfo2().uordblks; }

TEST(Invariants, LongPlayDoesNotGrowTheHeap) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator keeps no heap counts";
#endif
  TestGame g;
  std::mt19937 rng(77);
  auto play = [&](long frames) {
    for (long f = 0; f < frames; ++f) {
      const unsigned roll = rng() % 100;
      if (roll < 5) g.input.pointerDown(static_cast<float>(rng() % 480), static_cast<float>(rng() % 800));
      else if (roll < 10) g.input.pointerUp();
      g.frames(1);
      g.game->events().clear();
    }
  };
  play(60L * 60);  // a minute to fill every cache and pool
  const size_t before = heapInUse();
  play(60L * 60 * 4);
  const size_t after = heapInUse();
  EXPECT_LT(after, before + 64 * 1024) << "grew from " << before << " to " << after << " bytes";
}

}  // namespace
}  // namespace vk
