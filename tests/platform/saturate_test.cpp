#include "platform/saturate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace vk {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

// The floats next to an int's limits are where a careless bound goes wrong:
// 2147483647 is no float, and (float)INT_MAX is 2^31, one past the limit.
TEST(Saturate, AFloatBecomesTheNearestIntWithinTheLimits) {
  struct Case {
    double value;
    int expected;
  };
  const Case cases[] = {
      {0.0, 0},
      {1.9, 1},
      {-1.9, -1},
      {-0.5, 0},
      {2147483520.0f, 2147483520},  // the largest float below 2^31
      {2147483647.0, kMax},
      {2147483647.5, kMax},
      {2147483648.0f, kMax},
      {3e38f, kMax},
      {std::numeric_limits<float>::max(), kMax},
      {INFINITY, kMax},
      {-2147483648.0f, kMin},
      {-2147483648.9, kMin},
      {-2147483904.0f, kMin},  // the float below -2^31
      {-3.4e38f, kMin},
      {-INFINITY, kMin},
      {NAN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(saturatingCast(c.value), c.expected) << c.value;
}

TEST(Saturate, OtherWholeTypesHoldAtTheirOwnLimits) {
  EXPECT_EQ(saturatingCast<std::int64_t>(9.3e18), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(saturatingCast<std::int64_t>(9223372036854774784.0), 9223372036854774784);  // below 2^63
  EXPECT_EQ(saturatingCast<std::int64_t>(-9.3e18), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(saturatingCast<std::uint32_t>(-1.0), 0u);
  EXPECT_EQ(saturatingCast<std::uint32_t>(4294967295.5), 4294967295u);
  EXPECT_EQ(saturatingCast<std::uint32_t>(1e10), 4294967295u);
  static_assert(saturatingCast(1e30) == kMax, "usable in constant expressions");
}

}  // namespace
}  // namespace vk
