/*
 * Drives the synthesiser's building blocks with known input and checks numbers measured from their
 * output: filters, oscillators, the random generator, the loop helpers and the envelope. Filters
 * of different types are wrapped as plain functions from one sample to the next, so a single table
 * of frequencies and decibel limits covers them. The other tests call their subject directly and
 * judge pitch, spread, seams or step size. Random input comes from fixed seeds, so a failure
 * repeats on the next run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "vk_synth/buffer.hpp"
#include "vk_synth/envelope.hpp"
#include "vk_synth/filter.hpp"
#include "vk_synth/oscillator.hpp"
#include "vk_synth/rng.hpp"

namespace vk::synth {
namespace {

using Step = std::function<double(double)>;

// Gain in dB of a filter for a steady sine, measured after it has settled.
double gain_db(Step step, double hz) {
    // Half a second of sine goes in, but just the second half is measured, so the filter's start
    // from silence does not count. At 20 Hz, the lowest frequency in the table, that half still
    // holds five whole cycles.
    const std::size_t n = samples_for(0.5);
    double in_sq = 0.0, out_sq = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = std::sin(kTwoPi * hz * time_of(i));
        const double y = step(x);
        if (i >= n / 2) in_sq += x * x, out_sq += y * y;
    }
    // Both sums cover the same samples, so their count cancels out. These are sums of squares,
    // hence 10 and not 20 before the logarithm: half the power gives about -3 dB, the middle of
    // the limits at cutoff.
    return 10.0 * std::log10(out_sq / in_sq);
}

struct ResponseCase {
    const char* name;
    // Makes a new filter on each call, so no case inherits the ringing of the one before.
    std::function<Step()> make;
    double hz;
    double min_db, max_db;
};

template <class F>
std::function<Step()> filter(F make) {
    // The filter sits behind a shared pointer because a std::function may be copied, as when
    // gain_db takes its step by value. Copies then advance one and the same filter state.
    return [make] {
        auto f = std::make_shared<decltype(make())>(make());
        return Step([f](double x) { return f->process(x); });
    };
}

TEST(Filters, PassAndStopWhereDesigned) {
    auto one_pole_lp = [] {
        auto f = std::make_shared<OnePole>(1000.0);
        return Step([f](double x) { return f->low_pass(x); });
    };
    auto one_pole_hp = [] {
        auto f = std::make_shared<OnePole>(1000.0);
        return Step([f](double x) { return f->high_pass(x); });
    };
    auto resonator = [] {
        auto f = std::make_shared<Resonator>();
        f->tune(1000.0, 100.0);
        return Step([f](double x) { return f->process(x); });
    };
    // The -100 dB floor in the stop bands has a use: a filter that outputs pure silence measures
    // minus infinity and fails instead of passing as very good damping.
    const ResponseCase cases[] = {
        {"low-pass below cutoff", filter([] { return Biquad::low_pass(1000.0); }), 100.0, -0.2, 0.2},
        {"low-pass at cutoff", filter([] { return Biquad::low_pass(1000.0); }), 1000.0, -3.5, -2.5},
        {"low-pass far above", filter([] { return Biquad::low_pass(1000.0); }), 8000.0, -100.0, -30.0},
        {"high-pass far below", filter([] { return Biquad::high_pass(1000.0); }), 100.0, -100.0, -35.0},
        {"high-pass at cutoff", filter([] { return Biquad::high_pass(1000.0); }), 1000.0, -3.5, -2.5},
        {"high-pass above", filter([] { return Biquad::high_pass(1000.0); }), 8000.0, -0.3, 0.3},
        {"band-pass centre", filter([] { return Biquad::band_pass(1000.0, 2.0); }), 1000.0, -0.3, 0.3},
        {"band-pass below", filter([] { return Biquad::band_pass(1000.0, 2.0); }), 100.0, -100.0, -20.0},
        {"band-pass above", filter([] { return Biquad::band_pass(1000.0, 2.0); }), 8000.0, -100.0, -20.0},
        {"peak centre", filter([] { return Biquad::peak(1000.0, 1.0, 6.0); }), 1000.0, 5.7, 6.3},
        {"peak away", filter([] { return Biquad::peak(1000.0, 1.0, 6.0); }), 50.0, -0.2, 0.3},
        {"one-pole low-pass below", one_pole_lp, 50.0, -0.1, 0.1},
        {"one-pole low-pass at cutoff", one_pole_lp, 1000.0, -3.6, -2.4},
        {"one-pole high-pass above", one_pole_hp, 15000.0, -1.0, 0.1},
        {"resonator near 0 Hz", resonator, 20.0, -0.2, 0.2},
        {"resonator at its formant", resonator, 1000.0, 12.0, 30.0},
    };
    for (const ResponseCase& c : cases) {
        const double db = gain_db(c.make(), c.hz);
        EXPECT_GE(db, c.min_db) << c.name;
        EXPECT_LE(db, c.max_db) << c.name;
    }
}

// Counts rising zero crossings over one second: the pitch each waveform really plays.
TEST(Oscillators, PlayTheirPitchWithinFullScale) {
    // The order matters: the check on the average below skips index 4, the 25 % pulse.
    const std::function<double(Oscillator&, double)> waves[] = {
        [](Oscillator& o, double hz) { return o.sine(hz); },
        [](Oscillator& o, double hz) { return o.triangle(hz); },
        [](Oscillator& o, double hz) { return o.saw(hz); },
        [](Oscillator& o, double hz) { return o.pulse(hz, 0.5); },
        [](Oscillator& o, double hz) { return o.pulse(hz, 0.25); },
    };
    for (std::size_t w = 0; w < std::size(waves); ++w) {
        for (double hz : {55.0, 441.0, 3000.0}) {
            Oscillator osc(0.37);
            int rising = 0;
            double prev = waves[w](osc, hz), peak = std::fabs(prev), sum = prev;
            for (int i = 1; i < kSampleRate; ++i) {
                const double v = waves[w](osc, hz);
                // A sample of exactly zero counts once: in -0.1, 0, 0.1 the first step is a
                // crossing and the second is not, since zero is not below zero.
                if (prev < 0.0 && v >= 0.0) ++rising;
                peak = std::max(peak, std::fabs(v));
                sum += v;
                prev = v;
            }
            EXPECT_NEAR(rising, hz, 1.0) << "wave " << w << " at " << hz;
            EXPECT_LE(peak, 1.1) << "wave " << w << " at " << hz;
            if (w != 4) {  // a 25 % pulse is meant to sit off centre
                EXPECT_NEAR(sum / kSampleRate, 0.0, 0.01) << "wave " << w << " at " << hz;
            }
        }
    }
}

TEST(Rng, SameSeedSameSoundsDifferentSeedOthers) {
    Rng a(42), b(42), c(43);
    std::set<std::uint64_t> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::uint64_t x = a.next_u64();
        EXPECT_EQ(x, b.next_u64());
        seen.insert(x);
        seen.insert(c.next_u64());
    }
    // 1000 values from seed 42 and 1000 from seed 43; a repeat within either run or between them
    // would shrink the set.
    EXPECT_EQ(seen.size(), 2000u);
}

TEST(Rng, BipolarCoversMinusOneToOneEvenly) {
    Rng rng(7);
    int buckets[10] = {};
    for (int i = 0; i < 100000; ++i) {
        const double v = rng.bipolar();
        ASSERT_GE(v, -1.0);
        ASSERT_LT(v, 1.0);
        // Ten buckets, each 0.2 wide: 0.5 becomes 1.5 * 5 = 7.5 and lands in bucket 7. The range
        // checks above are ASSERTs because the value becomes an array index here.
        ++buckets[static_cast<int>((v + 1.0) * 5.0)];
    }
    for (int count : buckets) EXPECT_NEAR(count, 10000, 500);
}

// A loop run through a filter the ordinary way starts from a silent filter, so its
// first samples do not follow on from its last: an audible click each time round.
TEST(FilterLoop, JoinsTheLoopWithoutASeam) {
    Rng rng(3);
    Samples noise(samples_for(0.25));
    for (float& v : noise) v = static_cast<float>(rng.bipolar());
    // The jump from last sample to first, in units of the average step inside: 0, 1, 2, 1 has a
    // jump of 1 and an average step of 1, so it gives 1.
    auto seam_vs_steps = [](const Samples& s) {
        double steps = 0.0;
        for (std::size_t i = 1; i < s.size(); ++i) steps += std::fabs(s[i] - s[i - 1]);
        return std::fabs(s.front() - s.back()) / (steps / double(s.size() - 1));
    };
    // Same noise and same filter settings on both sides, so the way of running the filter is the
    // one difference. Each side needs its own filter, as processing changes its state.
    Samples looped = noise, once = noise;
    Biquad a = Biquad::low_pass(100.0), b = Biquad::low_pass(100.0);
    filter_loop(looped, [&](double x) { return a.process(x); });
    filter_once(once, [&](double x) { return b.process(x); });
    EXPECT_LT(seam_vs_steps(looped), 3.0);
    EXPECT_GT(seam_vs_steps(once), 3.0);  // the fault this guards against is real
}

TEST(FoldTail, AddsWhatRingsPastTheEndOntoTheStart) {
    // The tail is longer than the loop, so it wraps twice: 4 and 7 both land on the first sample.
    Samples s{1, 2, 3, 4, 5, 6, 7};
    fold_tail(s, 3);
    EXPECT_EQ(s, (Samples{1 + 4 + 7, 2 + 5, 3 + 6}));
    Samples short_one{1, 2};
    fold_tail(short_one, 4);
    EXPECT_EQ(short_one, (Samples{1, 2, 0, 0}));
}

// An envelope that jumps clicks; one that never reaches zero never ends.
TEST(Adsr, MovesSmoothlyAndEndsAtZero) {
    const Adsr env{0.01, 0.05, 0.6, 0.1};
    // The holds end in different stages: during the attack, during the decay and in the sustain.
    // The first never reaches full level, which is why the peak is only asked to pass 0.4.
    for (double hold : {0.005, 0.03, 0.3}) {
        double prev = env.at(0.0, hold), top = 0.0, largest_step = 0.0;
        EXPECT_EQ(prev, 0.0);
        // Runs 10 ms past the stated length, so the last value read lies after the end and must be
        // exactly zero.
        for (double t = 1.0 / kSampleRate; t < env.length(hold) + 0.01; t += 1.0 / kSampleRate) {
            const double v = env.at(t, hold);
            largest_step = std::max(largest_step, std::fabs(v - prev));
            top = std::max(top, v);
            prev = v;
        }
        EXPECT_LT(largest_step, 0.01) << "hold " << hold;
        EXPECT_EQ(prev, 0.0) << "hold " << hold;
        EXPECT_GT(top, 0.4) << "hold " << hold;
    }
}

}  // namespace
}  // namespace vk::synth
