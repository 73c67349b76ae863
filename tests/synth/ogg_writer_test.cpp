// The Ogg Vorbis encoder: the same bytes every time, a stream the game's decoder
// reads back as the clip it was given.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "ogg_reader.hpp"
#include "vk_synth/ogg.hpp"

namespace vk::synth {
namespace {

// A chord with a slow swell: enough going on that the encoder has choices to make.
Samples chord(double seconds) {
    Samples s(samples_for(seconds));
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = time_of(i);
        const double swell = 0.5 + 0.5 * std::sin(2 * M_PI * 0.7 * t);
        s[i] = static_cast<float>(0.4 * swell *
                                  (std::sin(2 * M_PI * 261.6 * t) + 0.5 * std::sin(2 * M_PI * 329.6 * t) +
                                   0.3 * std::sin(2 * M_PI * 392.0 * t)) / 1.8);
    }
    return s;
}

double rms(const std::vector<double>& s) {
    double sum = 0;
    for (double v : s) sum += v * v;
    return s.empty() ? 0.0 : std::sqrt(sum / double(s.size()));
}

TEST(OggVorbis, TwoEncodesAreByteIdentical) {
    const Samples s = chord(2.5);
    const std::vector<std::uint8_t> first = encode_ogg_vorbis(s, 0.3f);
    const std::vector<std::uint8_t> second = encode_ogg_vorbis(s, 0.3f);
    ASSERT_GT(first.size(), 1000u);
    EXPECT_TRUE(first == second) << "two encodes of the same samples differ";
    // ... and the bytes do depend on the samples and the quality.
    Samples other = s;
    other[samples_for(1.0)] += 0.2f;
    EXPECT_FALSE(encode_ogg_vorbis(other, 0.3f) == first);
    EXPECT_FALSE(encode_ogg_vorbis(s, 0.6f) == first);
}

TEST(OggVorbis, PagesCarryOneFixedSerialFromFirstToLast) {
    const std::vector<test::OggPage> pages = test::ogg_pages(encode_ogg_vorbis(chord(1.0), 0.3f));
    ASSERT_GE(pages.size(), 3u);
    EXPECT_EQ(pages.front().flags & 0x02, 0x02) << "first page does not begin the stream";
    EXPECT_EQ(pages.back().flags & 0x04, 0x04) << "last page does not end the stream";
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(pages[i].serial, pages.front().serial) << "page " << i;
        if (i > 0) {
            EXPECT_EQ(pages[i].flags & 0x02, 0) << "page " << i << " begins a stream";
        }
        if (i + 1 < pages.size()) {
            EXPECT_EQ(pages[i].flags & 0x04, 0) << "page " << i << " ends the stream";
        }
    }
    // Fixed, not drawn afresh: another clip's stream has the same one.
    EXPECT_EQ(test::ogg_pages(encode_ogg_vorbis(chord(0.3), 0.3f)).front().serial, pages.front().serial);
}

// Odd lengths too: the last page's granule position must trim the final block to
// exactly the samples given, or a loop gains a gap.
class OggRoundTrip : public ::testing::TestWithParam<double> {};

TEST_P(OggRoundTrip, DecodesToTheSameSamplesAndLength) {
    const Samples s = chord(GetParam());
    const test::OggFile f = test::decode_ogg(encode_ogg_vorbis(s, 0.3f));
    EXPECT_EQ(f.channels, 1);
    EXPECT_EQ(f.sample_rate, kSampleRate);
    EXPECT_EQ(f.frames, static_cast<long long>(s.size()));
    ASSERT_EQ(f.samples.size(), s.size());
    std::vector<double> original(s.begin(), s.end()), error(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) error[i] = f.samples[i] - original[i];
    // Lossy, but the error is far below the signal: over 26 dB down.
    EXPECT_LT(rms(error), 0.05 * rms(original));
    EXPECT_NEAR(rms(f.samples), rms(original), 0.05 * rms(original)) << "level changed";
}

INSTANTIATE_TEST_SUITE_P(Lengths, OggRoundTrip, ::testing::Values(0.05, 1.0, 1.0 + 333.0 / kSampleRate, 3.7));

TEST(OggVorbis, NotANumberIsSilenceAndFullScaleIsHeld) {
    Samples s = chord(0.5);
    for (std::size_t i = 0; i < samples_for(0.1); ++i) s[i] = std::numeric_limits<float>::quiet_NaN();
    for (std::size_t i = samples_for(0.3); i < samples_for(0.31); ++i) s[i] = 4.0f;  // out of range
    const test::OggFile f = test::decode_ogg(encode_ogg_vorbis(s, 0.3f));
    ASSERT_EQ(f.samples.size(), s.size());
    const std::vector<double> head(f.samples.begin(), f.samples.begin() + static_cast<long>(samples_for(0.08)));
    EXPECT_LT(rms(head), 0.01) << "NaN must encode as silence";
    double peak = 0;
    for (double v : f.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.8) << "a sample beyond full scale is held at full scale";
}

TEST(OggVorbis, AQualityOutsideTheEncodersRangeIsRefused) {
    EXPECT_THROW(encode_ogg_vorbis(chord(0.1), 2.0f), std::invalid_argument);
}

}  // namespace
}  // namespace vk::synth
