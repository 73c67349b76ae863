// Every clip the game loads, checked as the game will get it: format, length, level,
// and edges that do not click (one-shots start and end at rest; loops join seamlessly).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>
#include <ostream>
#include <string>

#include "ogg_reader.hpp"
#include "synth_runner.hpp"
#include "vk_synth/clips.hpp"
#include "wav_reader.hpp"

namespace vk::synth::test {
namespace {

enum class Kind {
    OneShot,
    Loop,
    EngineLoop,  // a loop that must also hold a whole number of engine cycles
};

// The one-shots are WAV; the music and the engine loops Ogg Vorbis.
enum class Format { Wav, Ogg };

struct ClipSpec {
    const char* slot;
    double min_seconds, max_seconds;
    Kind kind;
    Format format;
};

constexpr ClipSpec kClips[] = {
    {"clickSound", 0.035, 0.045, Kind::OneShot, Format::Wav},
    {"CarUdar", 0.35, 0.45, Kind::OneShot, Format::Wav},
    {"CarSkrip", 0.7, 0.9, Kind::OneShot, Format::Wav},
    {"Car1Sound", 1.0, 2.0, Kind::EngineLoop, Format::Ogg},
    {"Car2Sound", 1.0, 2.0, Kind::EngineLoop, Format::Ogg},
    {"Car3Sound", 1.0, 2.0, Kind::EngineLoop, Format::Ogg},
    {"Car4Sound", 1.0, 2.0, Kind::EngineLoop, Format::Ogg},
    {"Vzriv", 1.4, 1.6, Kind::OneShot, Format::Wav},
    {"ChelUdar1", 0.4, 0.7, Kind::OneShot, Format::Wav},
    {"ChelUdar2", 0.4, 0.7, Kind::OneShot, Format::Wav},
    {"ChelUdar3", 0.4, 0.7, Kind::OneShot, Format::Wav},
    {"ChelUdar4", 0.4, 0.7, Kind::OneShot, Format::Wav},
    {"ChelUdar5", 0.4, 0.7, Kind::OneShot, Format::Wav},
    {"DingStar", 0.55, 0.65, Kind::OneShot, Format::Wav},
    {"RecordChime", 0.4, 0.6, Kind::OneShot, Format::Wav},
    {"music", 30.0, 60.0, Kind::Loop, Format::Ogg},
};

void PrintTo(const ClipSpec& spec, std::ostream* os) { *os << spec.slot; }

std::string file_name_of(const ClipSpec& clip) {
    return clip.slot + std::string(clip.format == Format::Ogg ? ".ogg" : ".wav");
}
std::string file_of(const ClipSpec& clip) { return (shipped_sound_dir() / file_name_of(clip)).string(); }

const ClipSpec& entry_for(const std::string& slot) {
    for (const ClipSpec& c : kClips)
        if (slot == c.slot) return c;
    throw std::logic_error("no clip " + slot);
}

// A clip as the game gets it: a WAV's samples, or an Ogg's as decoded.
struct Loaded {
    Format format = Format::Wav;
    WavFile wav;  // a WAV's header and samples
    OggFile ogg;  // an Ogg's facts and decoded samples

    const std::vector<double>& samples() const { return format == Format::Ogg ? ogg.samples : wav.samples; }
};

const Loaded& load(const std::string& slot) {
    static std::map<std::string, Loaded> cache;
    auto it = cache.find(slot);
    if (it == cache.end()) {
        const ClipSpec& entry = entry_for(slot);
        Loaded loaded;
        loaded.format = entry.format;
        if (entry.format == Format::Ogg) loaded.ogg = decode_ogg(read_bytes(file_of(entry)));
        else loaded.wav = parse_wav(read_bytes(file_of(entry)));
        it = cache.emplace(slot, std::move(loaded)).first;
    }
    return it->second;
}

// The clip as the synthesiser rendered it, before any encoding.
const Samples& rendered(const std::string& slot) {
    static const std::vector<Clip> clips = render_all_clips();
    for (const Clip& c : clips)
        if (c.slot == slot) return c.samples;
    throw std::logic_error("synth renders no " + slot);
}

double peak_of(const std::vector<double>& s) {
    double p = 0.0;
    for (double v : s) p = std::max(p, std::fabs(v));
    return p;
}

double rms_of(const std::vector<double>& s, std::size_t from, std::size_t to) {
    double sum = 0.0;
    for (std::size_t i = from; i < to; ++i) sum += s[i] * s[i];
    return std::sqrt(sum / double(to - from));
}

// RMS of the k-th difference (k = 1: sample-to-sample steps; k = 2: changes of slope).
double rms_difference(const std::vector<double>& s, int k) {
    double sum = 0.0;
    std::size_t count = 0;
    for (std::size_t i = 2; i < s.size(); ++i, ++count) {
        const double d = k == 1 ? s[i] - s[i - 1] : s[i] - 2 * s[i - 1] + s[i - 2];
        sum += d * d;
    }
    return std::sqrt(sum / double(count));
}

// Magnitude of one DFT bin (Goertzel): bin k is k cycles per length of the clip.
double bin_magnitude(const std::vector<double>& s, std::size_t k) {
    const double w = 2.0 * 3.14159265358979323846 * double(k) / double(s.size());
    const double coeff = 2.0 * std::cos(w);
    double s1 = 0.0, s2 = 0.0;
    for (double x : s) {
        const double s0 = x + coeff * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return std::sqrt(std::max(0.0, s1 * s1 + s2 * s2 - coeff * s1 * s2));
}

class Clip : public ::testing::TestWithParam<ClipSpec> {};

TEST_P(Clip, IsMonoAt44100OfTheRightLength) {
    const ClipSpec& spec = GetParam();
    if (spec.format == Format::Ogg) {
        const OggFile& f = load(spec.slot).ogg;
        EXPECT_EQ(f.channels, 1);
        EXPECT_EQ(f.sample_rate, 44100);
        EXPECT_EQ(f.samples.size(), static_cast<std::size_t>(f.frames)) << "decodes to the length its last page gives";
        EXPECT_EQ(f.samples.size(), rendered(spec.slot).size()) << "gained or lost samples in the encoding";
        EXPECT_GE(f.seconds(), spec.min_seconds);
        EXPECT_LE(f.seconds(), spec.max_seconds);
        return;
    }
    const WavFile& w = load(spec.slot).wav;
    EXPECT_EQ(w.format, 1);
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.sample_rate, 44100u);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.block_align, 2);
    EXPECT_EQ(w.byte_rate, 88200u);
    EXPECT_EQ(w.data_size, 2 * w.samples.size());
    EXPECT_EQ(w.riff_size + 8, read_bytes(file_of(spec)).size());
    EXPECT_GE(w.seconds(), spec.min_seconds);
    EXPECT_LE(w.seconds(), spec.max_seconds);
}

TEST_P(Clip, IsAudibleAndNeverClips) {
    const std::vector<double>& s = load(GetParam().slot).samples();
    ASSERT_FALSE(s.empty());
    const double peak = peak_of(s);
    EXPECT_LT(peak, 0.99);
    EXPECT_GT(peak, 0.1);
    EXPECT_GT(rms_of(s, 0, s.size()), 0.01);
}

// Encoding keeps a clip's level: its loudness as rendered within a few per cent,
// so the balance set in catalogue.cpp holds. The peak may move more: the encoder
// smears the sharpest edges (a diesel's clatter) a little.
TEST_P(Clip, KeepsTheLevelItWasRenderedAt) {
    const std::vector<double>& s = load(GetParam().slot).samples();
    const Samples& r = rendered(GetParam().slot);
    const std::vector<double> original(r.begin(), r.end());
    ASSERT_EQ(s.size(), original.size());
    EXPECT_NEAR(rms_of(s, 0, s.size()), rms_of(original, 0, original.size()), 0.03 * rms_of(original, 0, original.size()));
    EXPECT_NEAR(peak_of(s), peak_of(original), 0.25 * peak_of(original));
}

TEST_P(Clip, EdgesDoNotClick) {
    const ClipSpec& spec = GetParam();
    const std::vector<double>& s = load(spec.slot).samples();
    ASSERT_GT(s.size(), 1000u);
    const std::size_t n = s.size();
    if (spec.kind == Kind::OneShot) {
        EXPECT_LT(std::fabs(s.front()), 0.01) << "starts away from rest";
        EXPECT_LT(std::fabs(s.back()), 0.01) << "stops away from rest";
        return;
    }
    // The loop point must look like any other moment: the step from the last sample to
    // the first, and the change of slope across it, no larger than is usual inside.
    const double jump = std::fabs(s[0] - s[n - 1]);
    const double bend = std::fabs(s[0] - 2 * s[n - 1] + s[n - 2]);
    EXPECT_LE(jump, 4.0 * rms_difference(s, 1)) << "step at the loop point";
    EXPECT_LE(bend, 4.0 * rms_difference(s, 2)) << "kink at the loop point";
    // ... and it must not hide the seam by fading out and in again: a gap in a loop is
    // as audible as a click.
    const std::size_t edge = 441;  // 10 ms
    const double overall = rms_of(s, 0, n);
    EXPECT_GT(rms_of(s, 0, edge), 0.1 * overall) << "fades in";
    EXPECT_GT(rms_of(s, n - edge, n), 0.1 * overall) << "fades out";
}

// A loop that holds a whole number of engine cycles has its engine's tones exactly on
// whole cycles per loop: each strong line of the spectrum sits in one bin. A loop cut
// mid-cycle stutters once per pass, and its lines smear into the neighbouring bins.
class EngineClip : public ::testing::TestWithParam<ClipSpec> {};

TEST_P(EngineClip, HoldsWholeEngineCycles) {
    const std::vector<double>& s = load(GetParam().slot).samples();
    const double loop_seconds = double(s.size()) / 44100.0;
    const auto lo = static_cast<std::size_t>(40.0 * loop_seconds);
    const auto hi = static_cast<std::size_t>(2000.0 * loop_seconds);
    std::vector<double> mag(hi + 2);
    for (std::size_t k = lo - 1; k <= hi + 1; ++k) mag[k] = bin_magnitude(s, k);
    std::vector<std::size_t> lines;
    for (std::size_t k = lo; k <= hi; ++k)
        if (mag[k] >= mag[k - 1] && mag[k] >= mag[k + 1]) lines.push_back(k);
    std::sort(lines.begin(), lines.end(), [&](std::size_t a, std::size_t b) { return mag[a] > mag[b]; });
    lines.resize(std::min<std::size_t>(lines.size(), 5));
    ASSERT_FALSE(lines.empty());
    for (std::size_t k : lines) {
        const double smear = std::max(mag[k - 1], mag[k + 1]) / mag[k];
        EXPECT_LT(smear, 0.2) << "line at " << double(k) / loop_seconds << " Hz";
    }
}

std::string slot_name(const ::testing::TestParamInfo<ClipSpec>& info) { return info.param.slot; }

std::vector<ClipSpec> engine_clips() {
    std::vector<ClipSpec> engines;
    for (const ClipSpec& c : kClips)
        if (c.kind == Kind::EngineLoop) engines.push_back(c);
    return engines;
}

INSTANTIATE_TEST_SUITE_P(EverySlot, Clip, ::testing::ValuesIn(kClips), slot_name);
INSTANTIATE_TEST_SUITE_P(EveryEngine, EngineClip, ::testing::ValuesIn(engine_clips()), slot_name);

TEST(SoundFolder, HoldsExactlyTheGamesSlots) {
    std::vector<std::string> expected;
    for (const ClipSpec& c : kClips) expected.push_back(file_name_of(c));
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(file_names(shipped_sound_dir()), expected);
}

// How loud a clip sounds at its loudest: the RMS of its loudest 100 ms.
double loudness_of(const std::vector<double>& s) {
    const std::size_t window = std::min<std::size_t>(s.size(), 4410);
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) sum += s[i] * s[i];
    double loudest = sum;
    for (std::size_t i = window; i < s.size(); ++i) {
        sum += s[i] * s[i] - s[i - window] * s[i - window];
        loudest = std::max(loudest, sum);
    }
    return std::sqrt(loudest / double(window));
}

TEST(SoundFolder, ClickIsQuietestAndExplosionLoudest) {
    const std::vector<double>& click = load("clickSound").samples();
    const std::vector<double>& explosion = load("Vzriv").samples();
    for (const ClipSpec& c : kClips) {
        const std::string slot = c.slot;
        if (slot == "clickSound" || slot == "Vzriv") continue;
        const std::vector<double>& s = load(slot).samples();
        EXPECT_LT(peak_of(click), peak_of(s)) << slot;
        EXPECT_LT(loudness_of(click), loudness_of(s)) << slot;
        EXPECT_GT(peak_of(explosion), peak_of(s)) << slot;
        EXPECT_GT(loudness_of(explosion), loudness_of(s)) << slot;
    }
}

TEST(SoundFolder, NoTwoClipsAreTheSame) {
    for (std::size_t i = 0; i < std::size(kClips); ++i)
        for (std::size_t j = i + 1; j < std::size(kClips); ++j)
            EXPECT_NE(load(kClips[i].slot).samples(), load(kClips[j].slot).samples())
                << kClips[i].slot << " and " << kClips[j].slot;
}

}  // namespace
}  // namespace vk::synth::test
