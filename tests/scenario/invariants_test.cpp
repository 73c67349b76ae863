// Long random play by a restless player: whatever it does, the shared state
// stays sane, and it gets to play every screen.

#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <random>
#include <string>

#include "random_player.h"
#include "sane_state.h"
#include "support/heap_use.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::expectSane;
using test::FrameStart;
using test::frameStart;
using test::heapInUse;
using test::PlayReport;
using test::RandomPlayer;
using test::RunWatch;
using test::TestGame;
using test::TestGameOptions;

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

TEST(Invariants, LongPlayDoesNotGrowTheHeap) {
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
