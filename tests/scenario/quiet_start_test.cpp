// Over many games, from START to the end of the countdown: no crash sound and
// every traffic car at its base speed, unbraked, when the road starts.

#include <gtest/gtest.h>

#include <string>

#include "run/run_fixture.h"

namespace vk {
namespace {

using test::RunGame;
using test::TestGameOptions;

TEST(QuietStart, NoCrashAndEveryCarAtItsBaseSpeedWhenTheRoadStartsOverAHundredSeeds) {
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    TestGameOptions o;
    o.seed = seed;
    RunGame g(o);
    g.game->events().clear();
    g.pressStart();
    ASSERT_GT(g.bm().timeStart, 0.0f) << "seed " << seed;
    int frames = 0;
    while (g.bm().timeStart > 0.0f && frames < 400) {
      g.frames(1);
      ++frames;
    }
    ASSERT_EQ(g.bm().timeStart, 0.0f) << "seed " << seed;
    EXPECT_EQ(g.sounds("CarUdar"), 0) << "seed " << seed;
    for (int i = 0; i < game::kTrafficCars; ++i) {
      const game::TrafficCar& c = g.bm().cars[static_cast<size_t>(i)];
      const std::string what = "seed " + std::to_string(seed) + " Car_" + game::trafficSuffix(i);
      EXPECT_FALSE(c.brakeCar) << what;
      EXPECT_EQ(c.speedCar, c.bazSpCar) << what;
    }
  }
}

}  // namespace
}  // namespace vk
