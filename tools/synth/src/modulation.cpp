/*
 * Yields smooth control values: Wander glides between random targets, one step per call, while
 * Curve looks up a time among fixed points. Both ease with a half cosine, which is flat at both
 * ends, so segments join without a corner.
 */
#include "vk_synth/modulation.hpp"

#include <cmath>

#include "vk_synth/buffer.hpp"
#include "vk_synth/oscillator.hpp"

namespace vk::synth {

Wander::Wander(std::uint64_t seed, double rate_hz)
    : rng_(seed), step_(rate_hz / kSampleRate), from_(rng_.bipolar()), to_(rng_.bipolar()) {}

double Wander::next() {
    const double eased = 0.5 - 0.5 * std::cos(kPi * pos_);
    const double v = from_ + (to_ - from_) * eased;
    pos_ += step_;
    if (pos_ >= 1.0) {
        // Carries the overshoot into the next segment, so the average rate stays exact.
        pos_ -= 1.0;
        from_ = to_;
        to_ = rng_.bipolar();
    }
    return v;
}

double Curve::at(double t) const {
    if (points_.empty()) return 0.0;
    if (t <= points_.front().first) return points_.front().second;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const auto& [t1, v1] = points_[i];
        // Earlier points failed this test, so t0 <= t < t1 and the division below cannot be by
        // zero.
        if (t < t1) {
            const auto& [t0, v0] = points_[i - 1];
            const double x = (t - t0) / (t1 - t0);
            return v0 + (v1 - v0) * (0.5 - 0.5 * std::cos(kPi * x));
        }
    }
    return points_.back().second;
}

}  // namespace vk::synth
