#pragma once
#include <cstddef>
#include <vector>

namespace vk::synth {

inline constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

inline std::size_t samples_for(double seconds) {
    return static_cast<std::size_t>(seconds * kSampleRate + 0.5);
}
inline double time_of(std::size_t index) { return static_cast<double>(index) / kSampleRate; }

// Adds `src * gain` into `dst` from `offset`, growing `dst` if needed.
void mix_into(Samples& dst, const Samples& src, std::size_t offset = 0, double gain = 1.0);

double peak_of(const Samples& s);
double rms_of(const Samples& s);

// Scales so that the largest magnitude equals `peak` (a silent buffer stays silent).
void normalise(Samples& s, double peak);

// Linear fades over the first / last `seconds` of a one-shot clip, so it starts and
// ends at zero and never clicks when played or cut.
void fade_edges(Samples& s, double in_seconds, double out_seconds);

// Folds everything past `loop_length` back onto the start by adding it, as if the
// loop had already been playing: release tails of the last notes ring into the first.
void fold_tail(Samples& s, std::size_t loop_length);

// Turns a seamless loop round so it starts where it is quiet and calm (near a zero
// crossing, bending little): the first play then starts without a click. The loop
// itself is unchanged, so the seam stays seamless.
void start_loop_quietly(Samples& loop);

}  // namespace vk::synth
