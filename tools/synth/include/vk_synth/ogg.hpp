#pragma once
#include <cstdint>
#include <vector>

#include "vk_synth/buffer.hpp"

namespace vk::synth {

// Ogg Vorbis file bytes: mono, kSampleRate, libvorbisenc's variable bit rate at
// `quality` (-0.1 ... 1). The stream's serial number is fixed and no comment but
// the library's vendor string is written, so the same samples give the same bytes
// on every run.
std::vector<std::uint8_t> encode_ogg_vorbis(const Samples& samples, float quality);

}  // namespace vk::synth
