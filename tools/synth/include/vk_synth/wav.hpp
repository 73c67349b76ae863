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

// encode_wav written with write_file (vk_synth/write_file.hpp).
std::string write_wav(const std::string& path, const Samples& samples);

}  // namespace vk::synth
