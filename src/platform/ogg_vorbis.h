#pragma once

#include <string>

namespace vk {

// Clips whose file name ends in ".ogg" are Ogg Vorbis; the others WAV.
bool isOggVorbisFile(const std::string& name);

// What the headers of an Ogg Vorbis file say about it.
struct OggVorbisFacts {
  int sampleRate = 0;
  int channels = 0;
  long long frames = 0;  // samples per channel, from the last page's granule position

  float seconds() const { return sampleRate > 0 ? static_cast<float>(frames) / static_cast<float>(sampleRate) : 0.0f; }
};

// Reads the first page (the Vorbis identification header: channels and rate)
// and the last (its granule position is the stream's length in samples), with
// their checksums; no audio is decoded and no codec library is needed. False,
// with `error` naming the file, when it is missing, not Ogg Vorbis, of more than
// two channels, or cut short (its last page is not the end of the stream).
bool readOggVorbisFacts(const std::string& path, OggVorbisFacts& facts, std::string& error);

}  // namespace vk
