#pragma once
#include <cmath>

namespace vk::synth {

// Envelopes are pure functions of the time since the note started, in seconds.

// Attack-decay-sustain-release for a note held for `hold` seconds.
struct Adsr {
    double attack = 0.005;
    double decay = 0.1;
    double sustain = 0.7;
    double release = 0.1;

    double at(double t, double hold) const {
        if (t < 0.0) return 0.0;
        if (t >= hold) {
            const double r = t - hold;
            return r >= release ? 0.0 : held(hold) * (1.0 - r / release);
        }
        return held(t);
    }
    double length(double hold) const { return hold + release; }

private:
    double held(double t) const {
        if (t < attack) return t / attack;
        const double d = t - attack;
        if (d < decay) return 1.0 + (sustain - 1.0) * (d / decay);
        return sustain;
    }
};

// Linear attack, then exponential decay with time constant `tau`.
inline double strike(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / tau);
}

// Smooth 0 -> 1 step between `t0` and `t1` (raised cosine).
inline double smooth_step(double t, double t0, double t1) {
    if (t <= t0) return 0.0;
    if (t >= t1) return 1.0;
    const double x = (t - t0) / (t1 - t0);
    return 0.5 - 0.5 * std::cos(3.14159265358979323846 * x);
}

}  // namespace vk::synth
