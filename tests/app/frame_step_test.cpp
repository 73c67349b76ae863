// The window's frames on the wall clock (app/frame_clock.h): what a frame's
// wall time becomes as the game's step, as the window loop takes it. The
// page's frames take the same step; tests/web/frame_step.test.mjs checks
// them through the page.

#include <gtest/gtest.h>

#include <optional>

#include "app/frame_clock.h"

namespace vk::app {
namespace {

struct Gap {
  const char* what;
  double seconds;  // wall time since the last frame
  float step;      // the game's step for it
};

const Gap kGaps[] = {
    {"a frame at 60 Hz", 1.0 / 60.0, 1.0f / 60.0f},
    {"a slow frame below the clamp", 0.09, 0.09f},
    {"a frame at the clamp", 0.1, 0.1f},
    {"just above the clamp", 0.1001, 0.1f},
    {"a quarter of a second", 0.25, 0.1f},
    {"a stall of seconds", 7.5, 0.1f},
    {"no time at all", 0.0, 0.0f},
    {"a clock that went back", -0.5, 0.0f},
};

// The window's clock read as a desktop's is, seconds since boot.
constexpr double kBoot = 86400.0 * 3 + 0.123456;

TEST(WindowFrameClock, EachFramesWallTimeBecomesItsStep) {
  FrameClock clock(kBoot, std::nullopt);
  double now = kBoot;
  for (const Gap& g : kGaps) {
    now += g.seconds;
    EXPECT_FLOAT_EQ(clock.step(now), g.step) << g.what;
  }
}

TEST(WindowFrameClock, AFixedStepStandsForEveryGap) {
  FrameClock clock(kBoot, 0.02);
  double now = kBoot;
  for (const Gap& g : kGaps) {
    now += g.seconds;
    EXPECT_FLOAT_EQ(clock.step(now), 0.02f) << g.what;
  }
}

TEST(WindowFrameClock, TheTimeAwayFromTheFocusIsNoPartOfTheNextStep) {
  FrameClock clock(kBoot, std::nullopt);
  EXPECT_FLOAT_EQ(clock.step(kBoot + 0.02), 0.02f);
  // Away for a minute; back, the clock starts again from the return.
  clock.restart(kBoot + 60.0);
  EXPECT_FLOAT_EQ(clock.step(kBoot + 60.03), 0.03f);
  EXPECT_FLOAT_EQ(clock.step(kBoot + 60.05), 0.02f);
}

}  // namespace
}  // namespace vk::app
