#include "platform/wav.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace vk {
namespace {

std::uint32_t u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

bool readWav(const std::string& path, WavClip& clip, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::vector<unsigned char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto bad = [&](const char* why) {
    error = path + " is not a usable WAV file: " + why;
    return false;
  };
  if (data.size() < 12 || std::memcmp(data.data(), "RIFF", 4) != 0 ||
      std::memcmp(data.data() + 8, "WAVE", 4) != 0)
    return bad("no RIFF/WAVE header");

  int format = 0, channels = 0, rate = 0, bits = 0;
  const unsigned char* pcm = nullptr;
  size_t pcmBytes = 0;
  size_t pos = 12;
  while (pos + 8 <= data.size()) {
    const unsigned char* chunk = data.data() + pos;
    const std::uint32_t size = u32(chunk + 4);
    const size_t body = pos + 8;
    if (size > data.size() - body) return bad("truncated chunk");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16) return bad("short format chunk");
      format = u16(chunk + 8);
      channels = u16(chunk + 10);
      rate = static_cast<int>(u32(chunk + 12));
      bits = u16(chunk + 22);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      pcm = data.data() + body;
      pcmBytes = size;
    }
    pos = body + size + (size & 1u);
  }
  if (format != 1) return bad("not PCM");
  if (channels < 1 || channels > 2) return bad("unsupported channel count");
  if (rate < 8000 || rate > 192000) return bad("unsupported sample rate");
  if (bits != 16 && bits != 8) return bad("unsupported sample size");
  if (!pcm) return bad("no data chunk");

  clip.sampleRate = rate;
  clip.channels = channels;
  clip.samples.clear();
  if (bits == 16) {
    clip.samples.resize(pcmBytes / 2);
    for (size_t i = 0; i < clip.samples.size(); ++i)
      clip.samples[i] = static_cast<std::int16_t>(u16(pcm + 2 * i));
  } else {
    clip.samples.resize(pcmBytes);
    for (size_t i = 0; i < pcmBytes; ++i)
      clip.samples[i] = static_cast<std::int16_t>((static_cast<int>(pcm[i]) - 128) * 256);
  }
  if (clip.samples.empty()) return bad("no samples");
  return true;
}

}  // namespace vk
