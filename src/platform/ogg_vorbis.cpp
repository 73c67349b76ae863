#include "platform/ogg_vorbis.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "platform/regular_file.h"

namespace vk {
namespace {

constexpr std::size_t kPageHeader = 27;                    // before the segment table
constexpr std::size_t kLargestPage = kPageHeader + 255 + 255 * 255;
constexpr unsigned char kBeginsStream = 0x02, kEndsStream = 0x04;

std::uint32_t u32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// The page checksum: CRC-32 with polynomial 0x04C11DB7, not reflected, from 0.
std::uint32_t pageCrc(const unsigned char* page, std::size_t size) {
  static const std::array<std::uint32_t, 256> table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t r = i << 24;
      for (int bit = 0; bit < 8; ++bit) r = (r & 0x80000000u) ? (r << 1) ^ 0x04C11DB7u : r << 1;
      t[i] = r;
    }
    return t;
  }();
  std::uint32_t crc = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char byte = (i >= 22 && i < 26) ? 0 : page[i];  // the checksum field counts as zero
    crc = (crc << 8) ^ table[((crc >> 24) ^ byte) & 0xFF];
  }
  return crc;
}

// The size of the whole page that starts at `p` (with `available` bytes from
// there), or 0 when no well-formed page with a matching checksum starts there.
std::size_t pageAt(const unsigned char* p, std::size_t available) {
  if (available < kPageHeader || std::memcmp(p, "OggS", 4) != 0 || p[4] != 0) return 0;
  const std::size_t segments = p[26];
  if (available < kPageHeader + segments) return 0;
  std::size_t size = kPageHeader + segments;
  for (std::size_t i = 0; i < segments; ++i) size += p[kPageHeader + i];
  if (size > available || pageCrc(p, size) != u32(p + 22)) return 0;
  return size;
}

}  // namespace

bool isOggVorbisFile(const std::string& name) {
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".ogg") == 0;
}

bool readOggVorbisFacts(const std::string& path, OggVorbisFacts& facts, std::string& error) {
  auto bad = [&](const char* why) {
    error = path + " is not a usable Ogg Vorbis file: " + why;
    return false;
  };
  if (!isRegularFileWithin(path, kMaxAssetBytes, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  in.seekg(0, std::ios::end);
  const std::streamoff fileSize = in.tellg();
  if (fileSize <= 0) return bad("empty");
  const auto size = static_cast<std::size_t>(fileSize);

  // The first page holds the identification header and nothing else.
  std::vector<unsigned char> head(std::min(size, kLargestPage));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size())))
    return bad("cannot be read");
  const std::size_t firstSize = pageAt(head.data(), head.size());
  if (firstSize == 0) return bad("no Ogg page at the start");
  if (!(head[5] & kBeginsStream)) return bad("the first page does not begin a stream");
  const std::uint32_t serial = u32(head.data() + 14);
  const unsigned char* packet = head.data() + kPageHeader + head[26];
  const std::size_t packetBytes = firstSize - kPageHeader - head[26];
  // 0x01 "vorbis", version (u32), channels (u8), rate (u32), ...
  if (packetBytes < 30 || packet[0] != 0x01 || std::memcmp(packet + 1, "vorbis", 6) != 0)
    return bad("no Vorbis identification header");
  if (u32(packet + 7) != 0) return bad("unknown Vorbis version");
  facts.channels = packet[11];
  facts.sampleRate = static_cast<int>(u32(packet + 12));
  if (facts.channels < 1 || facts.channels > 2) return bad("unsupported channel count");
  if (facts.sampleRate < 8000 || facts.sampleRate > 192000) return bad("unsupported sample rate");

  // The last page ends the file and the stream; its granule position counts
  // the samples decoded up to its end.
  const std::size_t tailSize = std::min(size, kLargestPage);
  std::vector<unsigned char> tail(tailSize);
  in.seekg(static_cast<std::streamoff>(size - tailSize));
  if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size())))
    return bad("cannot be read");
  for (std::size_t at = tailSize - std::min(tailSize, kPageHeader); ; --at) {
    const unsigned char* p = tail.data() + at;
    if (pageAt(p, tailSize - at) == tailSize - at) {
      if (u32(p + 14) != serial) return bad("the last page belongs to another stream");
      if (!(p[5] & kEndsStream)) return bad("cut short: the last page does not end the stream");
      std::uint64_t granule = 0;
      for (int i = 7; i >= 0; --i) granule = (granule << 8) | p[6 + i];
      if (granule == ~std::uint64_t{0} || granule > (std::uint64_t{1} << 40)) return bad("no length on the last page");
      facts.frames = static_cast<long long>(granule);
      if (facts.frames == 0) return bad("no samples");
      return true;
    }
    if (at == 0) break;
  }
  return bad("cut short: no whole page at the end");
}

}  // namespace vk
