#pragma once
// A WAV reader of the tests' own, written from the file format rather than from our
// writer, so a mistake in the writer cannot hide behind the same mistake here.
#include <cstdint>
#include <string>
#include <vector>

namespace vk::synth::test {

struct WavFile {
    std::uint16_t format = 0;  // 1 is integer PCM
    std::uint16_t channels = 0;
    std::uint32_t sample_rate = 0;
    std::uint32_t byte_rate = 0;
    std::uint16_t block_align = 0;
    std::uint16_t bits = 0;
    std::uint32_t riff_size = 0;
    std::uint32_t data_size = 0;
    std::vector<double> samples;  // 16-bit samples scaled to [-1, 1)

    double seconds() const { return sample_rate ? double(samples.size()) / sample_rate : 0.0; }
};

// Throws std::runtime_error naming what is wrong.
WavFile parse_wav(const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> read_bytes(const std::string& path);

}  // namespace vk::synth::test
