#pragma once

#include <algorithm>
#include <optional>

namespace vk::app {

// The game's step for `seconds` of wall time since the last frame: a frame
// held up (a dragged window, a breakpoint, a page in the background) moves
// the game by a tenth of a second at most, and a clock that went back by
// nothing.
inline float frameStep(double seconds) { return static_cast<float>(std::clamp(seconds, 0.0, 0.1)); }

// The window's frames on the wall clock: each frame's step from the time read
// at its start, or the fixed step of --dt whatever the clock says.
class FrameClock {
 public:
  FrameClock(double now, std::optional<double> fixed) : last_(now), fixed_(fixed) {}

  // Back from a lost focus: the time away is no part of the next step.
  void restart(double now) { last_ = now; }
  float step(double now) {
    const double since = now - last_;
    last_ = now;
    return fixed_ ? static_cast<float>(*fixed_) : frameStep(since);
  }

 private:
  double last_;
  std::optional<double> fixed_;
};

}  // namespace vk::app
