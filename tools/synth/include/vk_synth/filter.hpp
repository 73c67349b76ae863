#pragma once
#include "vk_synth/buffer.hpp"

namespace vk::synth {

// One-pole low-pass; `high_pass` gives the complementary high-pass.
class OnePole {
public:
    explicit OnePole(double cutoff_hz = 1000.0) { set_cutoff(cutoff_hz); }
    void set_cutoff(double hz);
    double low_pass(double x) { return state_ += coeff_ * (x - state_); }
    double high_pass(double x) { return x - low_pass(x); }

private:
    double coeff_ = 0.0;
    double state_ = 0.0;
};

// Second-order section with the usual audio-cookbook designs (direct form I).
class Biquad {
public:
    static Biquad low_pass(double hz, double q = 0.7071);
    static Biquad high_pass(double hz, double q = 0.7071);
    static Biquad band_pass(double hz, double q);  // 0 dB at the centre
    static Biquad peak(double hz, double q, double gain_db);

    double process(double x) {
        const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }
    // Retune in place, keeping the state, for sweeps.
    void retune_band_pass(double hz, double q);
    void retune_low_pass(double hz, double q = 0.7071);

private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);
    double b0_ = 1.0, b1_ = 0.0, b2_ = 0.0, a1_ = 0.0, a2_ = 0.0;
    double x1_ = 0.0, x2_ = 0.0, y1_ = 0.0, y2_ = 0.0;
};

// Two-pole resonator with unity gain at 0 Hz, retunable every sample: the building
// block of a cascade formant filter (each one is a vowel formant).
class Resonator {
public:
    void tune(double hz, double bandwidth_hz);
    double process(double x) {
        const double y = a_ * x + b_ * y1_ + c_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    double a_ = 1.0, b_ = 0.0, c_ = 0.0;
    double y1_ = 0.0, y2_ = 0.0;
};

// Runs a time-invariant filter over a loop as if the loop had been playing forever:
// one pass to settle its state, then the pass that is kept. The result joins its own
// start without a seam.
template <class Step>
void filter_loop(Samples& s, Step step) {
    for (float v : s) step(static_cast<double>(v));
    for (float& v : s) v = static_cast<float>(step(static_cast<double>(v)));
}

template <class Step>
void filter_once(Samples& s, Step step) {
    for (float& v : s) v = static_cast<float>(step(static_cast<double>(v)));
}

}  // namespace vk::synth
