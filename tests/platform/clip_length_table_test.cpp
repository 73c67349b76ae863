/*
 * Makes a text table of clip lengths from a folder of sound files, loads it into an AssetCatalog
 * and compares the result with lengths read from the files themselves. SoundFolder supplies the
 * folder and a catalog that knows its two clips. The other tests use broken clips or hand-written
 * tables, and where loading fails they check that the error text names the culprit.
 */
#include "platform/clip_length_table.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/asset_catalog.h"
#include "platform/asset_check.h"
#include "support/ogg_tone.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

// WAV numbers are stored lowest byte first: 8000 is 0x1F40 and becomes 40 1F 00 00.
std::string le32(std::uint32_t v) {
  return {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
}

// `bytes` of 8-bit mono PCM at 8 kHz.
std::string wav(std::uint32_t bytes) {
  // The RIFF size counts what follows it, 36 header bytes and the samples. The strings with an
  // explicit length of 4 contain zero bytes, where a plain literal would end. 0x80 is the middle
  // of unsigned 8-bit samples, so the clip is silent.
  return "RIFF" + le32(36 + bytes) + "WAVEfmt " + le32(16) + std::string("\x01\x00\x01\x00", 4) + le32(8000) +
         le32(8000) + std::string("\x01\x00\x08\x00", 4) + "data" + le32(bytes) + std::string(bytes, '\x80');
}

// Two clips whose lengths are no round numbers, and a file that is no clip.
struct SoundFolder {
  test::TempDir dir;
  AssetCatalog assets;
  ClipId music, knock;
  SoundFolder() {
    // 44101 samples at 44100 Hz last about 1.0000227 s, which six digits, a stream's default
    // precision, would round to 1.00002.
    test::writeFile(dir.file("music.ogg"), test::oggTone(44101));
    test::writeFile(dir.file("knock.wav"), wav(3333));
    test::writeFile(dir.file("notes.txt"), "not a clip");
    music = assets.addClip("Music", {"music.ogg"});
    knock = assets.addClip("Knock", {"knock.wav"});
  }
};

TEST(ClipLengthTable, ReadsBackTheLengthsOfTheFilesToTheBit) {
  SoundFolder folder;
  std::ostringstream table;
  std::string error;
  ASSERT_TRUE(writeClipLengthTable(folder.dir.path(), table, error)) << error;
  // In the order of the names; what is no clip is left out.
  EXPECT_EQ(table.str().find("knock.wav "), 0u) << table.str();
  // The newline in front proves that the name starts a line and is not on the first.
  EXPECT_NE(table.str().find("\nmusic.ogg "), std::string::npos) << table.str();
  EXPECT_EQ(table.str().find("notes.txt"), std::string::npos) << table.str();
  test::writeFile(folder.dir.file("lengths.txt"), table.str());

  // A copy, so that the two ways of loading fill separate catalogs.
  AssetCatalog fromFiles = folder.assets;
  ASSERT_TRUE(loadClipLengths(fromFiles, folder.dir.path(), error)) << error;
  ASSERT_TRUE(loadClipLengthTable(folder.assets, folder.dir.file("lengths.txt"), error)) << error;
  for (ClipId id : {folder.music, folder.knock}) {
    const float a = fromFiles.clipLength(id), b = folder.assets.clipLength(id);
    EXPECT_GT(a, 0.0f);
    // Equal bits are stricter than EXPECT_FLOAT_EQ, which accepts close neighbours, so the table
    // must keep enough digits.
    EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << id << ": " << a << " from the file, " << b << " from the table";
  }
}

TEST(ClipLengthTable, ABrokenClipOrAMissingFolderIsNamed) {
  SoundFolder folder;
  test::writeFile(folder.dir.file("knock.wav"), "RIFF");
  std::ostringstream table;
  std::string error;
  EXPECT_FALSE(writeClipLengthTable(folder.dir.path(), table, error));
  EXPECT_NE(error.find("knock.wav"), std::string::npos) << error;
  EXPECT_FALSE(writeClipLengthTable(folder.dir.file("no-such-folder"), table, error));
  EXPECT_NE(error.find("no-such-folder"), std::string::npos) << error;
}

TEST(ClipLengthTable, ATableThatCannotBeTrustedIsRefusedNamingTheLine) {
  struct Case {
    const char* what;
    const char* table;  // nullptr: no file
    const char* says;
  };
  // Lines count from 1. 1e60 is a valid number but lies beyond the largest float, about 3.4e38.
  const Case cases[] = {
      {"no table", nullptr, "cannot read"},
      {"a clip without a line", "music.ogg 1.5\n", "has no length for knock.wav"},
      {"no length", "music.ogg 1.5\nknock.wav\n", "line 2"},
      {"a length that is no number", "music.ogg 1.5\nknock.wav soon\n", "line 2"},
      {"a number with more after it", "music.ogg 1.5s\nknock.wav 1\n", "line 1"},
      {"a negative length", "music.ogg -1\nknock.wav 1\n", "line 1"},
      {"no finite length", "music.ogg inf\nknock.wav 1\n", "line 1"},
      {"not a number", "music.ogg nan\nknock.wav 1\n", "line 1"},
      {"out of a float's range", "music.ogg 1e60\nknock.wav 1\n", "line 1"},
  };
  for (const Case& c : cases) {
    SoundFolder folder;
    const std::string file = folder.dir.file("lengths.txt");
    if (c.table) test::writeFile(file, c.table);
    std::string error;
    EXPECT_FALSE(loadClipLengthTable(folder.assets, file, error)) << c.what;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find("lengths.txt"), std::string::npos) << c.what << ": " << error;
  }
}

TEST(ClipLengthTable, WindowsLineEndsAndBlankLinesAreRead) {
  SoundFolder folder;
  // A carriage return left on the line would follow the number like the s in 1.5s, which is
  // refused above. Nine digits, as in 46.0800018, are enough to name one float, so an exact
  // comparison holds.
  test::writeFile(folder.dir.file("lengths.txt"), "knock.wav 0.25\r\n\r\nmusic.ogg 46.0800018\r\n");
  std::string error;
  ASSERT_TRUE(loadClipLengthTable(folder.assets, folder.dir.file("lengths.txt"), error)) << error;
  EXPECT_EQ(folder.assets.clipLength(folder.knock), 0.25f);
  EXPECT_EQ(folder.assets.clipLength(folder.music), 46.0800018f);
}

}  // namespace
}  // namespace vk
