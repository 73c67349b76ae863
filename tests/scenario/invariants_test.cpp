// Long random play: whatever the player does, the shared state stays sane.

#include <gtest/gtest.h>

#include <malloc.h>

#include <cmath>
#include <random>
#include <variant>

#include "core/field_table.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::TestGame;
using test::TestGameOptions;

void expectSane(TestGame& g, long frame) {
  for (const game::FieldRef& f : game::fieldTable(g.shared())) {
    if (auto* v = std::get_if<float*>(&f.value)) {
      ASSERT_TRUE(std::isfinite(**v)) << f.name << " at frame " << frame;
    }
  }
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
  ASSERT_LE(b.speedCar, 800.0f) << frame;
  ASSERT_GE(b.proDistance, 0) << frame;
}

TEST(Invariants, RandomPlayKeepsEveryValueInItsRange) {
  for (std::uint64_t seed : {1u, 2u, 3u}) {
    TestGameOptions o;
    o.seed = seed;
    o.screenW = seed == 2 ? 1080 : 480;
    o.screenH = seed == 2 ? 2400 : 800;
    TestGame g(o);
    std::mt19937 rng(static_cast<unsigned>(seed));
    std::uniform_real_distribution<float> fx(0, static_cast<float>(o.screenW)), fy(0, static_cast<float>(o.screenH));
    const long frames = 60L * 60 * 3;  // three minutes of play
    for (long f = 0; f < frames; ++f) {
      const unsigned roll = rng() % 100;
      if (roll < 6) g.input.pointerDown(fx(rng), fy(rng));
      else if (roll < 12) g.input.pointerUp();
      else if (roll < 20) g.input.pointerMove(fx(rng), fy(rng));
      else if (roll == 20) g.input.backDown();
      else if (roll == 21) g.input.backUp();
      // Sometimes play a dt from a slow or a fast device.
      const float dt = roll < 95 ? 1.0f / 60.0f : (roll < 98 ? 0.1f : 1.0f / 144.0f);
      g.frames(1, dt);
      g.game->events().clear();
      expectSane(g, f);
      if (HasFatalFailure()) return;
    }
  }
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
