#include "platform/pointer_hiding.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

TEST(PointerHiding, HidesInARunAfterTwoStillSecondsAndShowsWhenItMoves) {
  struct Step {
    bool running;
    double now, lastMotion;
    bool shown;
  };
  // The mouse last moved at 1 s, in the menu; the run starts at 5 s.
  const Step steps[] = {
      {false, 4.0, 1.0, true},   // the menu: always shown
      {true, 5.0, 1.0, true},    // a run starts: still for 4 s, but the count starts now
      {true, 6.9, 1.0, true},
      {true, 7.0, 1.0, false},   // two seconds into the run without motion
      {true, 8.0, 7.9, true},    // it moved
      {true, 9.8, 7.9, true},
      {true, 9.9, 7.9, false},
      {false, 10.0, 7.9, true},  // the run is over
      {true, 11.0, 7.9, true},   // the next run counts from its own start
      {true, 13.0, 7.9, false},
  };
  PointerHiding hiding;
  for (const Step& s : steps)
    EXPECT_EQ(hiding.update(s.running, s.now, s.lastMotion), s.shown) << "at " << s.now << " s";
}

}  // namespace
}  // namespace vk
