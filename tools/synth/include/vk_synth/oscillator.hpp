#pragma once
#include <cmath>

#include "vk_synth/buffer.hpp"

namespace vk::synth {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kTwoPi = 2.0 * kPi;

// Phase accumulator in cycles [0, 1). Waveforms with edges use PolyBLEP smoothing so
// high notes do not alias into harsh whistles.
class Oscillator {
public:
    explicit Oscillator(double start_phase = 0.0) : phase_(start_phase - std::floor(start_phase)) {}

    double phase() const { return phase_; }
    void step(double hz) { advance(hz, 0.0); }

    // Each call returns the value at the current phase and then advances by `hz`.
    double sine(double hz) { return advance(hz, std::sin(kTwoPi * phase_)); }
    double triangle(double hz) { return advance(hz, 1.0 - 4.0 * std::fabs(phase_ - 0.5)); }
    double saw(double hz) {
        const double dt = hz / kSampleRate;
        return advance(hz, 2.0 * phase_ - 1.0 - blep(phase_, dt));
    }
    // Pulse of the given duty cycle (0.5 is a square).
    double pulse(double hz, double duty) {
        const double dt = hz / kSampleRate;
        double shifted = phase_ - duty;
        if (shifted < 0.0) shifted += 1.0;
        const double v = (phase_ < duty ? 1.0 : -1.0) + blep(phase_, dt) - blep(shifted, dt);
        return advance(hz, v);
    }

private:
    double advance(double hz, double value) {
        phase_ += hz / kSampleRate;
        phase_ -= std::floor(phase_);
        return value;
    }
    static double blep(double t, double dt) {
        if (dt <= 0.0) return 0.0;
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }

    double phase_;
};

}  // namespace vk::synth
