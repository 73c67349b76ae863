#pragma once
// Ogg Vorbis files for tests, made by the synthesiser's own encoder (the
// target that uses this links vk_synth): mono at 44.1 kHz.

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "vk_synth/ogg.hpp"

namespace vk::test {

// A 440 Hz tone of `frames` samples at `level`; `frames` a multiple of 100 is a
// whole number of cycles, so it loops without a seam.
inline std::string oggTone(std::size_t frames, double level = 0.25) {
  vk::synth::Samples s(frames);
  for (std::size_t i = 0; i < frames; ++i)
    s[i] = static_cast<float>(level * std::sin(2.0 * 3.14159265358979323846 * 440.0 * static_cast<double>(i) / 44100.0));
  const std::vector<std::uint8_t> bytes = vk::synth::encode_ogg_vorbis(s, 0.3f);
  return std::string(bytes.begin(), bytes.end());
}

inline void writeOggTone(const std::string& path, double seconds, double level = 0.25) {
  writeFile(path, oggTone(static_cast<std::size_t>(std::lround(seconds * 44100.0)), level));
}

}  // namespace vk::test
