// Menu click, the star pickup chime and the record line's chime.
#include <algorithm>
#include <array>
#include <cmath>

#include "renderers.hpp"
#include "vk_synth/envelope.hpp"
#include "vk_synth/filter.hpp"
#include "vk_synth/oscillator.hpp"
#include "vk_synth/rng.hpp"

namespace vk::synth {

Samples render_ui_click() {
    Samples s(samples_for(0.040));
    Rng rng(0xC11C0001);
    Oscillator body;
    Biquad tick_band = Biquad::band_pass(3400.0, 1.4);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = time_of(i);
        // A soft wooden "tock": a short tone that drops a little, plus a brief tick.
        const double hz = 1500.0 - 450.0 * std::min(t / 0.012, 1.0);
        const double tone = body.sine(hz) * strike(t, 0.0008, 0.0050);
        const double tick = tick_band.process(rng.bipolar()) * strike(t, 0.0004, 0.0015);
        s[i] = static_cast<float>(0.8 * tone + 1.2 * tick);
    }
    fade_edges(s, 0.0, 0.010);
    return s;
}

namespace {

struct Partial {
    double ratio, gain, decay;
};

// A small bright bell: a strong fundamental, a detuned twin that makes it shimmer, and
// quickly fading upper partials (the upper ones are not whole multiples: that is what
// makes it a bell, not an organ).
constexpr std::array<Partial, 7> kBell{{
    {1.000, 1.00, 0.30},
    {1.0045, 0.45, 0.34},
    {2.000, 0.40, 0.18},
    {2.756, 0.28, 0.12},
    {4.070, 0.20, 0.08},
    {5.404, 0.14, 0.05},
    {8.130, 0.07, 0.025},
}};

void add_bell(Samples& s, double start, double hz, double gain, Rng& rng) {
    for (const Partial& p : kBell) {
        if (hz * p.ratio > 0.45 * kSampleRate) continue;
        Oscillator osc(rng.unit());
        for (std::size_t i = samples_for(start); i < s.size(); ++i) {
            const double t = time_of(i) - start;
            s[i] += static_cast<float>(gain * p.gain * osc.sine(hz * p.ratio) * strike(t, 0.0015, p.decay));
        }
    }
}

}  // namespace

Samples render_star_chime() {
    Samples s(samples_for(0.6));
    Rng rng(0xD1265EA1);
    // Two quick strikes a fourth apart (B5 then E6): "ding-ding" rising reads as a reward.
    add_bell(s, 0.0, 987.77, 0.55, rng);
    add_bell(s, 0.075, 1318.51, 1.0, rng);
    fade_edges(s, 0.0, 0.06);
    return s;
}

Samples render_record_chime() {
    Samples s(samples_for(0.46));
    Rng rng(0x8E5711E5);
    // Three quick strikes up a major chord (C6, E6, G6), the last the longest heard: brighter
    // and quicker than the star's two, so passing the record is not mistaken for a star.
    add_bell(s, 0.0, 1046.50, 0.45, rng);
    add_bell(s, 0.055, 1318.51, 0.6, rng);
    add_bell(s, 0.11, 1567.98, 1.0, rng);
    fade_edges(s, 0.0, 0.08);
    return s;
}

}  // namespace vk::synth
