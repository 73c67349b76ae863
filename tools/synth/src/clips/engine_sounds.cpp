// Seamless engine loops. An engine is a train of exhaust pulses, one per firing, through
// the pipe's resonance and the muffler, with a burst of combustion noise per firing and,
// for diesels, the knock of the injection. Every firing sits on a fixed grid of whole
// engine cycles in the loop, and every filter runs as if the loop had always been
// playing, so the last sample flows into the first.
#include <cmath>
#include <cstdint>
#include <vector>

#include "renderers.hpp"
#include "vk_synth/filter.hpp"
#include "vk_synth/oscillator.hpp"
#include "vk_synth/rng.hpp"

namespace vk::synth {

namespace {

struct EngineSpec {
    std::uint64_t seed;
    double loop_seconds;
    int cycles;                         // whole engine cycles (two crank turns) in the loop
    std::vector<double> cylinder_gain;  // one per cylinder, in firing order
    std::vector<double> cylinder_shift; // firing time offset, fraction of a firing interval
    double roughness;                   // random spread of each firing's strength
    double pulse_tau;                   // exhaust pulse width, s: shorter is brighter
    double pipe_hz, pipe_q, pipe_db;    // exhaust pipe resonance
    double muffler_hz;
    double breath_level, breath_hz, breath_tau;     // combustion noise per firing
    double clatter_level, clatter_hz, clatter_tau;  // diesel knock per firing
    double whine_level;                 // gear or turbo whine
    int whine_order;                    // ... at this multiple of the cycle rate
    double shake;                       // level wobble at the cycle rate (big engines)
    double drive;                       // saturation
};

// At rate 1 each engine is near the top of its rev range; the game pitches it down
// to 0.2 for idle. Each spec reads, line by line, in the order of EngineSpec:
//   seed, loop length, cycles, cylinder strengths, (cylinder timing, roughness),
//   pulse width, pipe resonance (Hz, Q, dB), muffler,
//   combustion noise (level, Hz, decay),
//   diesel knock (level, Hz, decay),
//   whine (level, order), shake, drive
EngineSpec spec_for(EngineKind kind) {
    switch (kind) {
        case EngineKind::Sedan:  // inline four, 6000 rpm: 200 firings a second
            return {0x5EDA4001, 1.0, 50, {1.0, 0.84, 0.95, 0.80}, {0.0, 0.04, -0.03, 0.02}, 0.12,
                    0.00035, 420.0, 1.5, 6.0, 2400.0,
                    0.30, 1800.0, 0.0020,
                    0.0, 0.0, 0.0,
                    0.025, 24, 0.0, 1.5};
        case EngineKind::Suv:  // cross-plane V8: uneven pulses give the burble
            return {0x5C7F8002, 1.2, 24, {1.0, 0.78, 0.92, 0.70, 0.97, 0.82, 0.90, 0.74},
                    {0.0, 0.14, -0.10, 0.06, 0.02, -0.12, 0.10, -0.05}, 0.10,
                    0.00050, 260.0, 1.2, 8.0, 1400.0,
                    0.20, 1200.0, 0.0025,
                    0.0, 0.0, 0.0,
                    0.0, 1, 0.05, 1.8};
        case EngineKind::LorryDiesel:  // inline six diesel: hard knocks, turbo whistle
            return {0xD1E5E603, 1.5, 27, {1.0, 0.93, 0.97, 0.90, 0.98, 0.92},
                    {0.0, 0.02, -0.02, 0.01, -0.01, 0.02}, 0.12,
                    0.00040, 180.0, 1.0, 6.0, 1600.0,
                    0.30, 900.0, 0.0030,
                    0.75, 2800.0, 0.0012,
                    0.02, 150, 0.08, 2.0};
        case EngineKind::Bus:  // big slow diesel: deep, muffled, shaking
            return {0xB0550604, 2.0, 30, {1.0, 0.90, 0.95, 0.85, 0.97, 0.88},
                    {0.0, 0.03, -0.03, 0.02, -0.02, 0.01}, 0.15,
                    0.00080, 120.0, 0.9, 8.0, 750.0,
                    0.35, 500.0, 0.0040,
                    0.25, 2200.0, 0.0010,
                    0.015, 60, 0.15, 2.2};
    }
    return spec_for(EngineKind::Sedan);
}

// Adds `shape(seconds since start)` for `span` seconds from a fractional sample
// position, wrapping around the end of the loop.
template <class Shape>
void add_wrapped(Samples& loop, double start_sample, double span, Shape shape) {
    const std::size_t n = loop.size();
    const auto first = static_cast<std::size_t>(std::ceil(start_sample));
    const auto count = static_cast<std::size_t>(span * kSampleRate);
    for (std::size_t k = 0; k < count; ++k) {
        const std::size_t j = first + k;
        loop[j % n] += static_cast<float>(shape((static_cast<double>(j) - start_sample) / kSampleRate));
    }
}

void scale_to_rms(Samples& s, double target) {
    const double r = rms_of(s);
    if (r <= 0.0) return;
    for (float& v : s) v = static_cast<float>(v * target / r);
}

}  // namespace

Samples render_engine_loop(EngineKind kind) {
    const EngineSpec e = spec_for(kind);
    const std::size_t n = samples_for(e.loop_seconds);
    const auto cylinders = static_cast<int>(e.cylinder_gain.size());
    const double firing_interval = static_cast<double>(n) / (e.cycles * cylinders);
    Rng rng(e.seed);

    Samples pulses(n), breath(n), clatter(n);
    for (int cycle = 0; cycle < e.cycles; ++cycle) {
        for (int cyl = 0; cyl < cylinders; ++cyl) {
            const double at = (cycle * cylinders + cyl + e.cylinder_shift[cyl]) * firing_interval + firing_interval;
            const double gain = e.cylinder_gain[cyl] * (1.0 + e.roughness * rng.bipolar());
            add_wrapped(pulses, at, 12.0 * e.pulse_tau, [&](double dt) {
                const double x = dt / e.pulse_tau;
                return gain * x * std::exp(1.0 - x);
            });
            add_wrapped(breath, at, 6.0 * e.breath_tau,
                        [&](double dt) { return gain * rng.bipolar() * std::exp(-dt / e.breath_tau); });
            if (e.clatter_level > 0.0) {
                const double hz = e.clatter_hz * rng.range(0.93, 1.07);
                const double knock = gain * rng.range(0.6, 1.0);
                add_wrapped(clatter, at, 8.0 * e.clatter_tau, [&](double dt) {
                    return knock * (std::sin(kTwoPi * hz * dt) + 0.6 * rng.bipolar()) * std::exp(-dt / e.clatter_tau);
                });
            }
        }
    }

    Biquad dc_block = Biquad::high_pass(35.0);
    Biquad muffler = Biquad::low_pass(e.muffler_hz, 0.8);
    Biquad pipe = Biquad::peak(e.pipe_hz, e.pipe_q, e.pipe_db);
    filter_loop(pulses, [&](double x) { return pipe.process(muffler.process(dc_block.process(x))); });
    scale_to_rms(pulses, 1.0);

    Biquad breath_band = Biquad::band_pass(e.breath_hz, 0.8);
    filter_loop(breath, [&](double x) { return breath_band.process(x); });
    scale_to_rms(breath, e.breath_level);

    Biquad clatter_hp = Biquad::high_pass(1000.0);
    Biquad clatter_lp = Biquad::low_pass(6500.0);
    filter_loop(clatter, [&](double x) { return clatter_lp.process(clatter_hp.process(x)); });
    scale_to_rms(clatter, e.clatter_level);

    Samples out(n);
    const double cycles = e.cycles;
    for (std::size_t i = 0; i < n; ++i) {
        const double loop_phase = static_cast<double>(i) / static_cast<double>(n);
        const double whine = e.whine_level * std::sin(kTwoPi * e.whine_order * cycles * loop_phase);
        const double shake = 1.0 + e.shake * std::sin(kTwoPi * cycles * loop_phase);
        const double x = 0.35 * shake * (pulses[i] + breath[i] + clatter[i]) + whine;
        out[i] = static_cast<float>(std::tanh(e.drive * x));
    }
    // The saturation adds a little offset; take it out the same seamless way.
    Biquad final_dc = Biquad::high_pass(30.0);
    filter_loop(out, [&](double x) { return final_dc.process(x); });
    start_loop_quietly(out);
    return out;
}

}  // namespace vk::synth
