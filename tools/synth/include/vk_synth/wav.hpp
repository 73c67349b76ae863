#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "vk_synth/buffer.hpp"

namespace vk::synth {

// Sample in [-1, 1] to 16-bit PCM, rounded and clamped (+1 -> 32767, -1 -> -32767,
// NaN -> 0).
std::int16_t to_pcm16(float sample);

// RIFF/WAVE file bytes: PCM, 16-bit, mono, kSampleRate, little-endian.
std::vector<std::uint8_t> encode_wav(const Samples& samples);

// Writes the file through a temporary beside it, so a failed run never leaves a
// truncated clip behind. Returns an empty string on success, else the reason.
std::string write_wav(const std::string& path, const Samples& samples);

}  // namespace vk::synth
