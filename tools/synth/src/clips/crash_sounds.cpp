// Car knock, tyre squeal and the explosion.
#include <algorithm>
#include <array>
#include <cmath>

#include "renderers.hpp"
#include "vk_synth/envelope.hpp"
#include "vk_synth/filter.hpp"
#include "vk_synth/modulation.hpp"
#include "vk_synth/oscillator.hpp"
#include "vk_synth/rng.hpp"

namespace vk::synth {

namespace {

// Sparse crackle: short noise grains at random moments, `rate(t)` grains a second.
template <class Rate>
Samples crackle(std::size_t length, Rng& rng, Rate rate, double grain_tau) {
    Samples s(length);
    const auto grain_len = static_cast<std::size_t>(grain_tau * 6.0 * kSampleRate);
    for (std::size_t i = 0; i < length; ++i) {
        if (rng.unit() >= rate(time_of(i)) / kSampleRate) continue;
        const double gain = rng.range(0.2, 1.0);
        for (std::size_t j = 0; j < grain_len && i + j < length; ++j)
            s[i + j] += static_cast<float>(gain * rng.bipolar() * std::exp(-time_of(j) / grain_tau));
    }
    return s;
}

double soft_clip(double x, double drive) { return std::tanh(drive * x) / std::tanh(drive); }

struct Mode {
    double hz, gain, decay;
};

// Ringing modes of a thin steel panel; inharmonic, the high ones die first.
constexpr std::array<Mode, 7> kPanel{{
    {317.0, 0.50, 0.110},
    {722.0, 0.45, 0.095},
    {1288.0, 0.40, 0.080},
    {1931.0, 0.30, 0.065},
    {2797.0, 0.25, 0.050},
    {3610.0, 0.18, 0.040},
    {4920.0, 0.12, 0.030},
}};

}  // namespace

Samples render_car_knock() {
    const std::size_t n = samples_for(0.4);
    Rng rng(0xCA7D0A11);
    Samples s(n);

    // The panel is hit three times as it crumples, each a bit softer and a bit detuned.
    constexpr std::array<std::pair<double, double>, 3> kHits{{{0.0, 1.0}, {0.045, 0.55}, {0.115, 0.3}}};
    for (const auto& [start, gain] : kHits) {
        const double detune = rng.range(0.96, 1.04);
        for (const Mode& m : kPanel) {
            Oscillator osc(rng.unit());
            for (std::size_t i = samples_for(start); i < n; ++i) {
                const double t = time_of(i) - start;
                s[i] += static_cast<float>(gain * m.gain * osc.sine(m.hz * detune) * strike(t, 0.0006, m.decay));
            }
        }
    }

    // Body thump: a low knock that drops in pitch.
    Oscillator thump;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = time_of(i);
        s[i] += static_cast<float>(0.7 * thump.sine(55.0 + 70.0 * std::exp(-t / 0.03)) * strike(t, 0.001, 0.055));
    }

    // Crunch: crackling grains of bending metal and breaking plastic, thinning out.
    Samples crunch = crackle(n, rng, [](double t) { return 2200.0 * std::exp(-t / 0.07); }, 0.0012);
    Biquad low_band = Biquad::band_pass(900.0, 0.9);
    Biquad high_band = Biquad::band_pass(3200.0, 0.8);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = crunch[i];
        s[i] += static_cast<float>(1.6 * low_band.process(x) + 1.3 * high_band.process(x));
    }

    for (float& v : s) v = static_cast<float>(soft_clip(v, 1.4));
    fade_edges(s, 0.0, 0.08);
    return s;
}

Samples render_tyre_squeal() {
    const std::size_t n = samples_for(0.8);
    Samples s(n);
    Rng rng(0x5C2EA100);
    Wander drift(0x5C2EA101, 9.0);   // the stick-slip pitch wobble
    Wander grit(0x5C2EA102, 70.0);   // rubber roughness on the level
    Oscillator front, rear;
    Biquad hiss_band = Biquad::band_pass(3000.0, 0.7);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = time_of(i);
        const double env = smooth_step(t, 0.0, 0.05) * (1.0 - smooth_step(t, 0.55, 0.8));
        // Two tyres squealing a little apart beat against each other.
        const double hz = 1040.0 - 90.0 * t + 45.0 * drift.next();
        const double a = front.phase(), b = rear.phase();
        const double tone = std::sin(kTwoPi * a) + 0.35 * std::sin(2 * kTwoPi * a) + 0.12 * std::sin(3 * kTwoPi * a) +
                            0.6 * (std::sin(kTwoPi * b) + 0.3 * std::sin(2 * kTwoPi * b));
        front.step(hz);
        rear.step(hz * 1.055);
        const double rough = 0.8 + 0.2 * grit.next();
        const double hiss = hiss_band.process(rng.bipolar());
        s[i] = static_cast<float>(env * (rough * tone + 0.5 * hiss));
    }
    fade_edges(s, 0.002, 0.01);
    return s;
}

Samples render_explosion() {
    const std::size_t n = samples_for(1.5);
    Samples s(n);
    Rng rng(0xB00B1E55);
    Wander churn(0xB00B1E56, 11.0);
    Oscillator boom;
    OnePole crack_hp(600.0);
    Biquad body_lp = Biquad::low_pass(4000.0, 0.8);
    OnePole rumble_lp1(240.0), rumble_lp2(240.0);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = time_of(i);
        const double white = rng.bipolar();
        // The blast front: a bright crack that lasts a few milliseconds.
        const double crack = crack_hp.high_pass(white) * strike(t, 0.0004, 0.010);
        // The boom: a deep thud falling in pitch, and the fireball's roar closing down.
        const double thud = boom.sine(36.0 + 70.0 * std::exp(-t / 0.07)) * strike(t, 0.003, 0.32);
        body_lp.retune_low_pass(170.0 + 5000.0 * std::exp(-t / 0.10), 0.8);
        const double roar = body_lp.process(white) * strike(t, 0.004, 0.28);
        // The tail: low churning rumble that rolls on and fades out.
        const double rumble = rumble_lp2.low_pass(rumble_lp1.low_pass(white)) * (0.65 + 0.35 * churn.next()) *
                              smooth_step(t, 0.0, 0.12) * std::exp(-t / 0.55);
        s[i] = static_cast<float>(1.0 * crack + 0.8 * thud + 2.2 * roar + 9.0 * rumble);
    }
    // Falling debris: a scatter of small ticks over the first half of the tail.
    Samples debris = crackle(n, rng, [](double t) { return t < 0.12 ? 0.0 : 90.0 * std::exp(-(t - 0.12) / 0.35); }, 0.002);
    Biquad debris_band = Biquad::band_pass(2200.0, 1.0);
    for (std::size_t i = 0; i < n; ++i) s[i] += static_cast<float>(0.35 * debris_band.process(debris[i]));

    for (float& v : s) v = static_cast<float>(soft_clip(v, 2.0));
    Biquad subsonic = Biquad::high_pass(28.0);
    filter_once(s, [&](double x) { return subsonic.process(x); });
    fade_edges(s, 0.0, 0.3);
    return s;
}

}  // namespace vk::synth
