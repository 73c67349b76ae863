#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vk {

// A PCM WAV clip: 16-bit samples, interleaved when there are several channels.
struct WavClip {
  int sampleRate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;

  float seconds() const {
    return sampleRate > 0 && channels > 0
               ? static_cast<float>(samples.size()) / static_cast<float>(channels) / static_cast<float>(sampleRate)
               : 0.0f;
  }
};

// Reads a RIFF/WAVE file of 16-bit (or 8-bit) PCM. False, with `error` naming
// the file, when it is missing, truncated or of another format.
bool readWav(const std::string& path, WavClip& clip, std::string& error);

// The length in seconds of a WAV file of that kind, from its header alone
// (the samples are not read). The same checks as readWav.
bool readWavLength(const std::string& path, float& seconds, std::string& error);

}  // namespace vk
