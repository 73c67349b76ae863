/*
 * Checks the bounds, spread and repeatability of Random's draws. The seeds are fixed, so a given
 * generator yields the same draws on each run.
 */
#include "platform/random.h"

#include <gtest/gtest.h>

#include <map>

namespace vk {
namespace {

TEST(Random, IntegersComeFromTheHalfOpenRange) {
  Random r(42);
  std::map<int, int> seen;
  for (int i = 0; i < 20000; ++i) {
    const int v = r.range(1, 5);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 4);
    ++seen[v];
  }
  EXPECT_EQ(seen.size(), 4u);
  // Four values share 20000 draws, so each is expected about 5000 times; 400 is over six standard
  // deviations.
  for (auto [v, n] : seen) EXPECT_NEAR(n, 5000, 400) << v;
  EXPECT_EQ(r.range(0, 1), 0);
  // An empty range gives back its lower bound.
  EXPECT_EQ(r.range(3, 3), 3);
  for (int i = 0; i < 1000; ++i) {
    const int v = r.range(-159, -117);
    ASSERT_GE(v, -159);
    ASSERT_LE(v, -118);
  }
}

TEST(Random, RealsComeFromTheClosedRangeAndReachBothEnds) {
  Random r(5);
  // Both start beyond the opposite end of the range, so the first draw replaces them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 100000; ++i) {
    const float v = r.rangeClosed(0.01f, 0.2f);
    ASSERT_GE(v, 0.01f);
    ASSERT_LE(v, 0.2f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, 0.0101f);
  EXPECT_GT(hi, 0.1999f);
}

TEST(Random, TheSameSeedGivesTheSameNumbers) {
  Random a(99), b(99), c(100);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    const int x = a.range(0, 1000);
    EXPECT_EQ(x, b.range(0, 1000));
    differs |= x != c.range(0, 1000);
  }
  EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace vk
