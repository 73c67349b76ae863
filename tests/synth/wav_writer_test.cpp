/*
 * Checks the WAV encoder from three sides: raw bytes at fixed offsets, the same bytes through the
 * tests' own parser, and files written to disk and read back. The sample conversion is also tested
 * alone, at its rounding and clamping limits. Failed writes must give a reason and leave no file
 * behind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "synth_runner.hpp"
#include "vk_synth/wav.hpp"
#include "wav_reader.hpp"

namespace vk::synth {
namespace {

namespace fs = std::filesystem;

// The top byte is widened before its shift, since shifting it by 24 as an int could reach the sign
// bit. The caller must make sure that four bytes exist at the offset.
std::uint32_t u32_at(const std::vector<std::uint8_t>& b, std::size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (std::uint32_t(b[at + 3]) << 24);
}

// Header fields at their fixed offsets, for an odd and an even number of samples (the
// sizes must count bytes, not samples, and the data must not gain a pad byte).
class WavHeader : public ::testing::TestWithParam<std::size_t> {};

TEST_P(WavHeader, FieldsDescribeMono16BitPcm) {
    const std::size_t n = GetParam();
    const Samples samples(n, 0.25f);
    const std::vector<std::uint8_t> bytes = encode_wav(samples);

    // An ASSERT, because the fixed offsets below need the full header: 12 bytes of RIFF, 24 of fmt
    // and 8 of data header. With 3 samples the file is 50 bytes.
    ASSERT_EQ(bytes.size(), 44 + 2 * n);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    // The RIFF size leaves out its own tag and size field, 8 bytes: 42 for 3 samples.
    EXPECT_EQ(u32_at(bytes, 4), 36 + 2 * n);
    EXPECT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(u32_at(bytes, 16), 16u);

    const test::WavFile w = test::parse_wav(bytes);
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.sample_rate, 44100u);
    EXPECT_EQ(w.byte_rate, 88200u);
    EXPECT_EQ(w.block_align, 2);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.data_size, 2 * n);
    EXPECT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    EXPECT_EQ(u32_at(bytes, 40), 2 * n);
    ASSERT_EQ(w.samples.size(), n);
    // Full scale is written as 32767 but read back over 32768, so one step of difference is
    // allowed.
    for (double s : w.samples) EXPECT_NEAR(s, 0.25, 1.0 / 32768);
}

// Zero samples must still give a complete 44-byte header.
INSTANTIATE_TEST_SUITE_P(OddAndEvenLengths, WavHeader, ::testing::Values(0, 1, 3, 4, 44101));

TEST(WavSamples, RoundAndClampToSixteenBits) {
    struct Case {
        float in;
        std::int16_t out;
    };
    // The scale is 32767, so 0.5 becomes 16383.5 and rounds away from zero to 16384. Only values
    // beyond -1 can reach -32768. The 0.49 and 0.51 steps lie on either side of the rounding
    // point.
    const Case cases[] = {
        {0.0f, 0},        {1.0f, 32767},   {-1.0f, -32767},   {0.5f, 16384}, {-0.5f, -16384},
        {1.7f, 32767},    {-1.7f, -32768}, {1.0f / 32767 * 0.49f, 0},     {1.0f / 32767 * 0.51f, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 32767},
        {-std::numeric_limits<float>::infinity(), -32768},
    };
    for (const Case& c : cases) EXPECT_EQ(to_pcm16(c.in), c.out) << "sample " << c.in;
}

// Both values have different low and high bytes, so a swapped order would show.
TEST(WavSamples, AreLittleEndianAfterTheHeader) {
    const std::vector<std::uint8_t> bytes = encode_wav({1.0f, -1.0f});
    ASSERT_EQ(bytes.size(), 48u);
    EXPECT_EQ(bytes[44], 0xFF);  // 32767 = 0x7FFF
    EXPECT_EQ(bytes[45], 0x7F);
    EXPECT_EQ(bytes[46], 0x01);  // -32767 = 0x8001
    EXPECT_EQ(bytes[47], 0x80);
}

TEST(WriteWav, WritesExactlyTheEncodedBytes) {
    test::ScratchDir dir("write");
    const Samples samples{0.1f, -0.2f, 0.3f};
    const fs::path file = dir.path() / "x.wav";
    // An empty string means success; otherwise the result is the reason for the failure.
    EXPECT_EQ(write_wav(file.string(), samples), "");
    EXPECT_EQ(test::read_bytes(file.string()), encode_wav(samples));
    EXPECT_EQ(test::file_names(dir.path()), std::vector<std::string>{"x.wav"});  // no temporary left
}

TEST(WriteWav, ReportsWhyAndLeavesNothingWhenItCannotWrite) {
    test::ScratchDir dir("unwritable");
    const fs::path blocker = dir.path() / "file";
    // A regular file stands where the path needs a folder, so "x.wav" cannot be created under it.
    std::ofstream(blocker) << "not a folder";
    const std::string reason = write_wav((blocker / "x.wav").string(), {0.0f});
    EXPECT_FALSE(reason.empty());
    EXPECT_EQ(test::file_names(dir.path()), std::vector<std::string>{"file"});
}

}  // namespace
}  // namespace vk::synth
