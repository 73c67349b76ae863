#pragma once
// Ogg Vorbis files decoded by libvorbisfile, the decoder the game uses, from
// memory: what a player will hear of what the synthesiser encoded.
#include <cstdint>
#include <vector>

namespace vk::synth::test {

struct OggFile {
    int channels = 0;
    long sample_rate = 0;
    long long frames = 0;         // samples per channel, as the stream's last page says
    std::vector<double> samples;  // decoded 16-bit samples scaled to [-1, 1)

    double seconds() const { return sample_rate ? double(frames) / double(sample_rate) : 0.0; }
};

// Throws std::runtime_error when libvorbisfile cannot open or decode the bytes.
OggFile decode_ogg(const std::vector<std::uint8_t>& bytes);

// The serial number and the flags (bit 1: first page, bit 2: last page) of every
// page, read from the page headers.
struct OggPage {
    std::uint32_t serial = 0;
    std::uint8_t flags = 0;
};
std::vector<OggPage> ogg_pages(const std::vector<std::uint8_t>& bytes);

}  // namespace vk::synth::test
