#pragma once

namespace vk {

// Whether the mouse pointer shows over the window: during a run it hides
// after two seconds without motion, counted from the run's start at the
// earliest, and shows again as soon as it moves; outside a run it shows.
class PointerHiding {
 public:
  static constexpr double kIdleSeconds = 2.0;

  // `now` and `lastMotion` in seconds of one clock; returns whether it shows.
  bool update(bool running, double now, double lastMotion) {
    if (!running) {
      wasRunning_ = false;
      return true;
    }
    if (!wasRunning_) runSince_ = now;
    wasRunning_ = true;
    const double still = lastMotion > runSince_ ? lastMotion : runSince_;
    return now - still < kIdleSeconds;
  }

 private:
  bool wasRunning_ = false;
  double runSince_ = 0.0;
};

}  // namespace vk
