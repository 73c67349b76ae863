#include "vk_synth/filter.hpp"

#include <cmath>

#include "vk_synth/oscillator.hpp"

namespace vk::synth {

void OnePole::set_cutoff(double hz) {
    coeff_ = 1.0 - std::exp(-kTwoPi * hz / kSampleRate);
}

void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

namespace {
struct Angle {
    double cosw, alpha;
};
Angle angle(double hz, double q) {
    const double w = kTwoPi * hz / kSampleRate;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}
}  // namespace

Biquad Biquad::low_pass(double hz, double q) {
    Biquad f;
    f.retune_low_pass(hz, q);
    return f;
}

void Biquad::retune_low_pass(double hz, double q) {
    const auto [c, a] = angle(hz, q);
    set((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::high_pass(double hz, double q) {
    Biquad f;
    const auto [c, a] = angle(hz, q);
    f.set((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + a, -2 * c, 1 - a);
    return f;
}

Biquad Biquad::band_pass(double hz, double q) {
    Biquad f;
    f.retune_band_pass(hz, q);
    return f;
}

void Biquad::retune_band_pass(double hz, double q) {
    const auto [c, a] = angle(hz, q);
    set(a, 0.0, -a, 1 + a, -2 * c, 1 - a);
}

Biquad Biquad::peak(double hz, double q, double gain_db) {
    Biquad f;
    const auto [c, a] = angle(hz, q);
    const double g = std::pow(10.0, gain_db / 40.0);
    f.set(1 + a * g, -2 * c, 1 - a * g, 1 + a / g, -2 * c, 1 - a / g);
    return f;
}

void Resonator::tune(double hz, double bandwidth_hz) {
    const double r = std::exp(-kPi * bandwidth_hz / kSampleRate);
    c_ = -r * r;
    b_ = 2.0 * r * std::cos(kTwoPi * hz / kSampleRate);
    a_ = 1.0 - b_ - c_;
}

}  // namespace vk::synth
