#include "platform/wav.h"

#include <cstring>
#include <fstream>

#include "platform/regular_file.h"

namespace vk {
namespace {

std::uint32_t u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t u16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

struct WavLayout {
  int format = 0, channels = 0, rate = 0, bits = 0;
  std::streamoff dataAt = -1;
  std::uint32_t dataBytes = 0;
};

// Walks the chunks of the file, reading only their headers and the format.
bool readLayout(std::ifstream& in, const std::string& path, WavLayout& w, std::string& error) {
  auto bad = [&](const char* why) {
    error = path + " is not a usable WAV file: " + why;
    return false;
  };
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  in.seekg(0);
  unsigned char head[12];
  if (fileSize < 12 || !in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) != 0 ||
      std::memcmp(head + 8, "WAVE", 4) != 0)
    return bad("no RIFF/WAVE header");
  std::streamoff pos = 12;
  while (pos + 8 <= fileSize) {
    unsigned char chunk[8];
    in.seekg(pos);
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) return bad("truncated chunk");
    const std::uint32_t size = u32(chunk + 4);
    const std::streamoff body = pos + 8;
    if (static_cast<std::streamoff>(size) > fileSize - body) return bad("truncated chunk");
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return bad("short format chunk");
      w.format = u16(fmt);
      w.channels = u16(fmt + 2);
      w.rate = static_cast<int>(u32(fmt + 4));
      w.bits = u16(fmt + 14);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      w.dataAt = body;
      w.dataBytes = size;
    }
    pos = body + size + (size & 1u);
  }
  if (w.format != 1) return bad("not PCM");
  if (w.channels < 1 || w.channels > 2) return bad("unsupported channel count");
  if (w.rate < 8000 || w.rate > 192000) return bad("unsupported sample rate");
  if (w.bits != 16 && w.bits != 8) return bad("unsupported sample size");
  if (w.dataAt < 0) return bad("no data chunk");
  if (w.dataBytes < static_cast<std::uint32_t>(w.channels * w.bits / 8)) return bad("no samples");
  return true;
}

// Opens a clip file of no more than an asset's size and reads its layout.
bool openWav(const std::string& path, std::ifstream& in, WavLayout& w, std::string& error) {
  if (!isRegularFileWithin(path, kMaxAssetBytes, error)) return false;
  in.open(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  return readLayout(in, path, w, error);
}

}  // namespace

bool readWavLength(const std::string& path, float& seconds, std::string& error) {
  std::ifstream in;
  WavLayout w;
  if (!openWav(path, in, w, error)) return false;
  seconds = static_cast<float>(w.dataBytes / static_cast<std::uint32_t>(w.channels * w.bits / 8)) /
            static_cast<float>(w.rate);
  return true;
}

bool readWav(const std::string& path, WavClip& clip, std::string& error) {
  std::ifstream in;
  WavLayout w;
  if (!openWav(path, in, w, error)) return false;
  std::vector<unsigned char> data(w.dataBytes);
  in.seekg(w.dataAt);
  if (!in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()))) {
    error = path + " is not a usable WAV file: truncated data";
    return false;
  }
  const unsigned char* pcm = data.data();
  const size_t pcmBytes = data.size();
  const int bits = w.bits;
  clip.sampleRate = w.rate;
  clip.channels = w.channels;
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
  return true;
}

}  // namespace vk
