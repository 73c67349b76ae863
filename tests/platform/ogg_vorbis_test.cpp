/*
 * Writes Ogg Vorbis files, some of them damaged, and checks the facts read from them: samples,
 * rate, channels and the seconds that follow. The length comes from the last page, so a file that
 * has lost it is refused instead of being given a shorter length. One test goes on to the catalog,
 * where Ogg and WAV clips get their lengths from the same call.
 */
#include "platform/ogg_vorbis.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/asset_catalog.h"
#include "platform/asset_check.h"
#include "support/ogg_tone.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

TEST(OggVorbis, TheLengthComesFromTheLastPage) {
  // Whole blocks, a sample over, and one page's worth of packets or several.
  for (std::size_t frames : {1000u, 44100u, 44101u, 200003u}) {
    test::TempDir dir;
    test::writeFile(dir.file("t.ogg"), test::oggTone(frames));
    OggVorbisFacts facts;
    std::string error;
    ASSERT_TRUE(readOggVorbisFacts(dir.file("t.ogg"), facts, error)) << frames << ": " << error;
    // Exact to the sample: 44101 must not be rounded to whole blocks.
    EXPECT_EQ(facts.frames, static_cast<long long>(frames));
    EXPECT_EQ(facts.sampleRate, 44100);
    EXPECT_EQ(facts.channels, 1);
    EXPECT_FLOAT_EQ(facts.seconds(), static_cast<float>(frames) / 44100.0f);
  }
}

TEST(OggVorbis, TheClipsLengthReachesTheCatalogBesideWavClips) {
  test::TempDir dir;
  test::writeOggTone(dir.file("long.ogg"), 2.5);
  // 0.5 s of 8-bit mono silence at 8 kHz.
  const std::string pcm(4000, '\x80');
  auto le32 = [](std::uint32_t v) {
    return std::string{static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
  };
  // 4000 bytes at 8000 a second make 0.5 s. The explicit lengths of 4 keep the zero bytes inside
  // those strings.
  test::writeFile(dir.file("short.wav"), "RIFF" + le32(36 + 4000) + "WAVEfmt " + le32(16) +
                                             std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(8000) +
                                             std::string("\x01\x00\x08\x00", 4) + "data" + le32(4000) + pcm);
  AssetCatalog assets;
  const ClipId ogg = assets.addClip("Long", {"long.ogg"});
  const ClipId wav = assets.addClip("Short", {"short.wav"});
  std::string error;
  ASSERT_TRUE(loadClipLengths(assets, dir.path(), error)) << error;
  EXPECT_FLOAT_EQ(assets.clipLength(ogg), 2.5f);
  EXPECT_FLOAT_EQ(assets.clipLength(wav), 0.5f);
}

TEST(OggVorbis, ABrokenFileIsRefusedNamingIt) {
  const std::string good = test::oggTone(30000);
  // The cuts and changed bytes below count up to 100 bytes back from the end, so the file has to
  // be longer than that.
  ASSERT_GT(good.size(), 200u);
  std::string firstPageHit = good, lastPageHit = good, notVorbis = good;
  // A page carries a checksum over its bytes, so one flipped bit spoils it although the page still
  // begins as it should.
  firstPageHit[40] = static_cast<char>(firstPageHit[40] ^ 0x20);
  // A page header alone takes 27 bytes, so 20 bytes from the end is inside the last page.
  lastPageHit[good.size() - 20] = static_cast<char>(lastPageHit[good.size() - 20] ^ 0x01);
  struct Case {
    const char* what;
    const char* content;  // nullptr: no file
    std::string bytes;
    const char* reason;
  };
  const Case cases[] = {
      {"missing", nullptr, "", "cannot read"},
      {"empty", "", "", "empty"},
      {"a WAV under the name", "RIFF\x24\x00\x00\x00WAVEfmt ", "", "no Ogg page at the start"},
      {"cut short", "x", good.substr(0, good.size() - 100), "cut short"},
      {"only its headers", "x", good.substr(0, 4000), "cut short"},
      {"a byte changed in the first page", "x", firstPageHit, "no Ogg page at the start"},
      {"a byte changed in the last page", "x", lastPageHit, "cut short"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const std::string path = dir.file("music.ogg");
    // bytes wins when it is filled; the "x" in those cases just says that there is a file.
    if (c.content) test::writeFile(path, c.bytes.empty() ? std::string(c.content) : c.bytes);
    OggVorbisFacts facts;
    std::string error;
    EXPECT_FALSE(readOggVorbisFacts(path, facts, error)) << c.what;
    EXPECT_NE(error.find(path), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

// The ending with its dot decides: "ogg" alone has no dot, and music.ogg.wav ends in another.
TEST(OggVorbis, OnlyOggNamesAreOggVorbis) {
  EXPECT_TRUE(isOggVorbisFile("music.ogg"));
  EXPECT_TRUE(isOggVorbisFile("sound/a.b.ogg"));
  EXPECT_FALSE(isOggVorbisFile("music.wav"));
  EXPECT_FALSE(isOggVorbisFile("ogg"));
  EXPECT_FALSE(isOggVorbisFile("music.ogg.wav"));
}

}  // namespace
}  // namespace vk
