/*
 * Builds small WAV files byte by byte and reads them back through readWav, which delivers the
 * samples, and readWavLength, which delivers the duration. Both must agree on good files, and both
 * must refuse broken ones with an error that holds the file's name.
 */
#include "platform/wav.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/temp_dir.h"

namespace vk {
namespace {

// Shifts put the lowest byte first, as RIFF requires, whatever the byte order of the machine; each
// cast keeps the low 8 bits.
std::string le32(std::uint32_t v) {
  return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                     static_cast<char>(v >> 24)};
}
std::string le16(std::uint16_t v) { return std::string{static_cast<char>(v), static_cast<char>(v >> 8)}; }

std::string wav(int rate, int channels, int bits, const std::string& pcm, int format = 1) {
  std::string fmt = le16(static_cast<std::uint16_t>(format)) + le16(static_cast<std::uint16_t>(channels)) +
                    le32(static_cast<std::uint32_t>(rate)) +
                    le32(static_cast<std::uint32_t>(rate * channels * bits / 8)) +
                    le16(static_cast<std::uint16_t>(channels * bits / 8)) + le16(static_cast<std::uint16_t>(bits));
  // The LIST chunk has an odd size of 3, so a pad byte follows that its size doesn't count. A
  // reader that skips 3 bytes instead of 4 misses the start of the data chunk.
  std::string body = "WAVE" + std::string("fmt ") + le32(16) + fmt + "LIST" + le32(3) + "abc" + std::string(1, '\0') +
                     "data" + le32(static_cast<std::uint32_t>(pcm.size())) + pcm;
  return "RIFF" + le32(static_cast<std::uint32_t>(body.size())) + body;
}

TEST(Wav, ReadsPcmAndSkipsOtherChunks) {
  test::TempDir dir;
  std::string pcm;
  for (int i = 0; i < 22050; ++i) pcm += le16(static_cast<std::uint16_t>(i));
  test::writeFile(dir.file("a.wav"), wav(44100, 1, 16, pcm));
  WavClip clip;
  std::string error;
  ASSERT_TRUE(readWav(dir.file("a.wav"), clip, error)) << error;
  EXPECT_EQ(clip.sampleRate, 44100);
  EXPECT_EQ(clip.channels, 1);
  EXPECT_EQ(clip.samples.size(), 22050u);
  EXPECT_EQ(clip.samples[3], 3);
  EXPECT_FLOAT_EQ(clip.seconds(), 0.5f);
  float seconds = 0;
  ASSERT_TRUE(readWavLength(dir.file("a.wav"), seconds, error)) << error;
  EXPECT_FLOAT_EQ(seconds, 0.5f);
}

TEST(Wav, TheLengthOfAStereoClipCountsFramesNotSamples) {
  test::TempDir dir;
  // A stereo 16-bit frame takes 4 bytes, so this is 22050 frames, or 1 second at 22050 Hz.
  // Counting samples would give 2 seconds.
  test::writeFile(dir.file("s.wav"), wav(22050, 2, 16, std::string(22050 * 4, '\0')));
  float seconds = 0;
  std::string error;
  ASSERT_TRUE(readWavLength(dir.file("s.wav"), seconds, error)) << error;
  EXPECT_FLOAT_EQ(seconds, 1.0f);
}

TEST(Wav, BrokenFilesAreRejectedWithTheirName) {
  test::TempDir dir;
  struct Case {
    const char* what;
    std::string bytes;
  };
  // In the last case the RIFF header, fmt and LIST fill 48 bytes, so a cut at 50 leaves just two
  // letters of the data chunk's id.
  const Case cases[] = {
      {"empty", ""},
      {"not riff", "RIFX0000WAVE"},
      {"float format", wav(44100, 1, 16, "abcd", 3)},
      {"24-bit", wav(44100, 1, 24, "abcdef")},
      {"no samples", wav(44100, 1, 16, "")},
      {"truncated data", wav(44100, 1, 16, "abcdefgh").substr(0, 50)},
  };
  for (const Case& c : cases) {
    test::writeFile(dir.file("bad.wav"), c.bytes);
    WavClip clip;
    std::string error;
    EXPECT_FALSE(readWav(dir.file("bad.wav"), clip, error)) << c.what;
    EXPECT_NE(error.find("bad.wav"), std::string::npos) << c.what << ": " << error;
    float seconds = 0;
    // Emptied so that the name found below comes from readWavLength and not from readWav's
    // message.
    error.clear();
    EXPECT_FALSE(readWavLength(dir.file("bad.wav"), seconds, error)) << c.what;
    EXPECT_NE(error.find("bad.wav"), std::string::npos) << c.what << ": " << error;
  }
  WavClip clip;
  std::string error;
  EXPECT_FALSE(readWav(dir.file("missing.wav"), clip, error));
  EXPECT_NE(error.find("missing.wav"), std::string::npos);
}

}  // namespace
}  // namespace vk
