// Cartoon yelps by formant synthesis: a buzzing glottal source shaped by a cascade of
// vocal-tract resonances that glide from one vowel to the next, with breath for the
// "h" and hiss for the consonant at the end.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "renderers.hpp"
#include "vk_synth/envelope.hpp"
#include "vk_synth/filter.hpp"
#include "vk_synth/modulation.hpp"
#include "vk_synth/oscillator.hpp"
#include "vk_synth/rng.hpp"

namespace vk::synth {

namespace {

struct Yelp {
    std::uint64_t seed;
    double seconds;
    double tract;  // vocal tract size: 1 is a man, higher is smaller (woman, child)
    Curve pitch;   // Hz
    Curve level;   // of the voiced sound
    Curve f1, f2, f3;
    Curve breath;      // 0 voiced ... 1 whispered
    Curve hiss;        // level of the closing consonant
    double hiss_hz;    // its centre
    double vibrato_hz, vibrato_depth;
    double roughness;  // irregular voicing: strain in the yell
};

// Vowel formants of a man's voice (Hz); the tract size scales them.
//   /ʌ/ 640 1190 2390   /a/ 730 1090 2440   /ʊ/ 440 1020 2240   /u/ 320 870 2240
//   /e/ 530 1840 2480   /i/ 300 2250 2950   /j/ 280 2200 2900   /o/ 570 840 2410
Yelp yelp_for(int voice) {
    switch (voice) {
        case 1:  // a man winded: "oof!"
            return {0xC4E11001, 0.42, 1.0,
                    {{0.0, 165.0}, {0.06, 175.0}, {0.30, 112.0}},
                    {{0.0, 0.0}, {0.025, 1.0}, {0.20, 0.8}, {0.27, 0.0}},
                    {{0.0, 640.0}, {0.08, 560.0}, {0.24, 360.0}},
                    {{0.0, 1190.0}, {0.08, 1100.0}, {0.24, 900.0}},
                    {{0.0, 2390.0}, {0.24, 2240.0}},
                    {{0.0, 0.5}, {0.05, 0.08}, {0.22, 0.2}},
                    {{0.20, 0.0}, {0.27, 0.035}, {0.40, 0.0}}, 2000.0,
                    5.0, 0.01, 0.15};
        case 2:  // a woman: "ow!"
            return {0xC4E11002, 0.50, 1.17,
                    {{0.0, 270.0}, {0.07, 430.0}, {0.22, 380.0}, {0.46, 240.0}},
                    {{0.0, 0.0}, {0.02, 1.0}, {0.30, 0.85}, {0.48, 0.0}},
                    {{0.0, 700.0}, {0.14, 740.0}, {0.38, 380.0}},
                    {{0.0, 1120.0}, {0.14, 1090.0}, {0.38, 850.0}},
                    {{0.0, 2440.0}, {0.38, 2250.0}},
                    {{0.0, 0.25}, {0.04, 0.05}},
                    {{0.0, 0.0}}, 3000.0,
                    6.0, 0.02, 0.05};
        case 3:  // a kid: "hey!"
            return {0xC4E11003, 0.45, 1.32,
                    {{0.0, 360.0}, {0.10, 500.0}, {0.30, 470.0}, {0.43, 380.0}},
                    {{0.0, 0.0}, {0.05, 0.3}, {0.09, 1.0}, {0.30, 0.8}, {0.43, 0.0}},
                    {{0.0, 560.0}, {0.16, 530.0}, {0.34, 320.0}},
                    {{0.0, 1800.0}, {0.16, 1880.0}, {0.34, 2250.0}},
                    {{0.0, 2500.0}, {0.34, 2950.0}},
                    {{0.0, 1.0}, {0.06, 0.85}, {0.11, 0.05}},
                    {{0.0, 0.0}}, 3000.0,
                    7.0, 0.015, 0.03};
        case 4:  // a big man: "ouch!"
            return {0xC4E11004, 0.56, 0.88,
                    {{0.0, 115.0}, {0.08, 150.0}, {0.26, 125.0}, {0.36, 96.0}},
                    {{0.0, 0.0}, {0.03, 1.0}, {0.28, 0.85}, {0.36, 0.0}},
                    {{0.0, 720.0}, {0.12, 740.0}, {0.32, 420.0}},
                    {{0.0, 1100.0}, {0.12, 1080.0}, {0.32, 900.0}},
                    {{0.0, 2440.0}, {0.32, 2250.0}},
                    {{0.0, 0.4}, {0.05, 0.1}},
                    {{0.33, 0.0}, {0.36, 0.06}, {0.40, 0.045}, {0.54, 0.0}}, 3400.0,
                    4.5, 0.012, 0.3};
        default:  // a cartoon character with a wobbly voice: "yow!"
            return {0xC4E11005, 0.68, 1.10,
                    {{0.0, 210.0}, {0.12, 390.0}, {0.34, 330.0}, {0.62, 170.0}},
                    {{0.0, 0.0}, {0.03, 0.9}, {0.10, 1.0}, {0.46, 0.8}, {0.66, 0.0}},
                    {{0.0, 280.0}, {0.10, 720.0}, {0.30, 730.0}, {0.56, 420.0}},
                    {{0.0, 2200.0}, {0.10, 1200.0}, {0.30, 1090.0}, {0.56, 880.0}},
                    {{0.0, 2900.0}, {0.12, 2440.0}, {0.56, 2250.0}},
                    {{0.0, 0.1}},
                    {{0.0, 0.0}}, 3000.0,
                    7.5, 0.045, 0.08};
    }
}

// Fourth and fifth formants barely move between vowels; they give the voice its size.
constexpr double kF4 = 3400.0;
constexpr double kF5 = 4300.0;

}  // namespace

Samples render_yelp(int voice) {
    const Yelp y = yelp_for(voice);
    const std::size_t n = samples_for(y.seconds);
    Samples s(n);
    Rng rng(y.seed);
    Wander jitter(y.seed + 1, 60.0);
    Wander drift(y.seed + 2, 8.0);
    Oscillator glottis, vibrato;
    OnePole tilt(5000.0);  // takes the edge off the buzz, as soft vocal folds do
    std::array<Resonator, 5> tract;
    Biquad hiss_band = Biquad::band_pass(y.hiss_hz, 1.2);
    Biquad hiss_hp = Biquad::high_pass(1200.0);
    double last_x = 0.0;

    for (std::size_t i = 0; i < n; ++i) {
        const double t = time_of(i);
        const double wobble = 1.0 + y.vibrato_depth * vibrato.sine(y.vibrato_hz) + 0.01 * drift.next() +
                              0.02 * y.roughness * jitter.next();
        const double f0 = y.pitch.at(t) * wobble;
        const double buzz = tilt.low_pass(glottis.saw(f0)) * (1.0 + 0.5 * y.roughness * jitter.next());
        const double breath = std::clamp(y.breath.at(t), 0.0, 1.0);
        const double noise = rng.bipolar();
        const double source = y.level.at(t) * ((1.0 - breath) * buzz + breath * 0.5 * noise);

        const double k = y.tract;
        tract[0].tune(y.f1.at(t) * k, 80.0);
        tract[1].tune(y.f2.at(t) * k, 100.0);
        tract[2].tune(y.f3.at(t) * k, 150.0);
        tract[3].tune(kF4 * k, 250.0);
        tract[4].tune(kF5 * k, 300.0);
        double x = source;
        for (Resonator& r : tract) x = r.process(x);
        // Sound leaving the lips tilts up by 6 dB an octave: without it the voice is muffled.
        const double lips = x - 0.92 * last_x;
        last_x = x;

        const double consonant = y.hiss.at(t) * hiss_band.process(hiss_hp.process(noise));
        s[i] = static_cast<float>(0.1 * lips + consonant);
    }
    fade_edges(s, 0.003, 0.02);
    return s;
}

}  // namespace vk::synth
