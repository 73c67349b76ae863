// The picture cache on disk: what is written reads back the same, whatever
// damage a file took is a miss, a folder that cannot be written stores
// nothing, pruning keeps what is not the cache's own, and a raster's name
// follows everything that makes it.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/sdl/raster_cache.h"
#include "raster_fixture.h"
#include "support/temp_dir.h"

namespace vk::sdl::test {
namespace {

namespace fs = std::filesystem;
using vk::test::folderContents;
using vk::test::readFile;
using vk::test::TempDir;
using vk::test::writeFile;

// Gives the bare names of what stands directly in the folder, subfolders included, without going
// into them. The error code overloads keep a missing folder from throwing: it comes out as an
// empty set.
std::set<std::string> namesIn(const std::string& dir) {
  std::set<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    names.insert(it->path().filename().string());
  return names;
}

// Each raster is written and read back under its own key. The padded cases have rows longer in
// memory than width times four, so the pixels match only if the padding is kept apart from them.
TEST(RasterCache, ARasterReadsBackWithItsPixelsSizeAndOpacity) {
  struct Case {
    int w, h;
    bool opaque;
    int padding;  // bytes after each row of the surface written
  };
  const Case cases[] = {
      {1, 1, true, 0},   {1, 1, false, 0},  {7, 5, true, 0},    {7, 5, false, 0},  // odd width: rows of 28 bytes
      {3, 9, false, 8},  {64, 33, true, 0}, {64, 33, false, 4}, {255, 2, true, 12},
  };
  TempDir dir;
  const RasterCache cache(dir.file("cache"));
  // Raised before each use, so every case gets its own pattern and its own key: 2 for the first, 3
  // for the second.
  std::uint32_t seed = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << (c.opaque ? " opaque" : " translucent") << " padding "
                                    << c.padding);
    const PatternSurface written = patternSurface(c.w, c.h, ++seed, c.opaque, c.padding);
    ASSERT_TRUE(written.surface);
    const std::string key = RasterCache::keyOf("picture " + std::to_string(seed), c.w, c.h, false);
    ASSERT_TRUE(cache.write(key, *written.surface, c.opaque));
    EXPECT_TRUE(cache.has(key, c.w, c.h));
    // Starts as the opposite of what is expected, so the check below passes only if read() sets
    // it.
    bool opaque = !c.opaque;
    const SurfacePtr read = cache.read(key, c.w, c.h, opaque);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->w, c.w);
    EXPECT_EQ(read->h, c.h);
    EXPECT_EQ(opaque, c.opaque);
    EXPECT_EQ(pixelsOf(*read), pixelsOf(*written.surface));
  }
}

// Each file below is damaged after a whole 9 x 6 raster was written: every
// one is a miss, never a crash nor other pixels; `has` sees what its length
// and header tell.
TEST(RasterCache, ADamagedFileIsAMiss) {
  // The box asked for in every case. Its pixels take 9 * 6 * 4 = 216 bytes, so a whole file is 64
  // + 216 = 280 bytes. The fields lie at 0 (magic), 8 (version), 12 (width), 16 (height), 20
  // (opacity), 24 to 55 (key) and 56 to 63 (checksum); the offsets in the cases below depend on
  // this layout.
  constexpr int kW = 9, kH = 6;
  // Magic, version, width, height, opacity, the key's 32 characters, then
  // the checksum of all that and the pixels.
  constexpr size_t kHeader = 64, kPixels = size_t{kW} * kH * 4;
  // Each damage reads the file, changes its bytes and writes it back.
  using Damage = std::function<void(const std::string& file)>;
  // Turns a change of the bytes in memory into a damage of the file. The change is captured by
  // value, because the returned function runs long after the argument is gone.
  const auto edit = [](std::function<void(std::string&)> change) -> Damage {
    return [change](const std::string& file) {
      std::string bytes = readFile(file);
      change(bytes);
      writeFile(file, bytes);
    };
  };
  // Overwrites four bytes in place, in the machine's own byte order, so the file keeps its length
  // and only the header's meaning changes. It refers to the local edit, so it must not be used
  // outside this test.
  const auto setWord = [&](size_t at, std::uint32_t v) {
    return edit([at, v](std::string& b) { b.replace(at, 4, reinterpret_cast<const char*>(&v), 4); });
  };
  // The two expectations are separate because the two calls look at different amounts of the file:
  // has() true with read() false marks damage that only the checksum reveals.
  struct Case {
    const char* what;
    int wroteW, wroteH;  // the raster written, before the damage
    Damage damage;
    bool has;  // whether has() still takes it for whole
    bool read;
  };
  // A width set to 8 calls for 64 + 8 * 6 * 4 = 256 bytes and no longer fits the 280 on disk, so
  // has() refuses it too. The zero sizes are cut to the bare header so that length and size agree,
  // leaving the zero itself as the reason for the miss. One pixel over the box is a hit and three
  // are a miss.
  const Case cases[] = {
      {"whole", kW, kH, nullptr, true, true},
      {"a pixel wider, as the rasteriser may round", kW + 1, kH, nullptr, true, true},
      {"missing", kW, kH, [](const std::string& f) { fs::remove(f); }, false, false},
      {"the header only", kW, kH, edit([](std::string& b) { b.resize(kHeader); }), false, false},
      {"half the pixels", kW, kH, edit([](std::string& b) { b.resize(kHeader + kPixels / 2); }), false, false},
      {"one byte short", kW, kH, edit([](std::string& b) { b.pop_back(); }), false, false},
      {"one byte more", kW, kH, edit([](std::string& b) { b.push_back('\0'); }), false, false},
      {"empty", kW, kH, edit([](std::string& b) { b.clear(); }), false, false},
      {"a pixel byte flipped", kW, kH, edit([](std::string& b) { b[kHeader + kPixels / 2] ^= 0x10; }), true, false},
      {"the last pixel byte flipped", kW, kH, edit([](std::string& b) { b.back() ^= 0x01; }), true, false},
      {"a checksum byte flipped", kW, kH, edit([](std::string& b) { b[59] ^= 0x01; }), true, false},
      // The checksum covers the header too: an opaque picture drawn on a box
      // would hide what lies behind its clear pixels.
      {"the opacity word flipped", kW, kH, setWord(20, 1), true, false},
      {"a width one less", kW, kH, setWord(12, kW - 1), false, false},
      {"a key character changed", kW, kH, edit([](std::string& b) { b[30] = b[30] == 'a' ? 'b' : 'a'; }), false, false},
      {"another magic", kW, kH, edit([](std::string& b) { b[0] = 'X'; }), false, false},
      {"an older version", kW, kH, setWord(8, 1), false, false},
      {"a newer version", kW, kH, setWord(8, 4), false, false},
      {"an opacity that is neither", kW, kH, setWord(20, 2), false, false},
      {"three pixels wider than the box", kW + 3, kH, nullptr, false, false},
      {"three pixels taller than the box", kW, kH + 3, nullptr, false, false},
      {"a width past any box", kW, kH, setWord(12, 0xFFFFFFFFu), false, false},
      {"zero width, no pixels", kW, kH,
       [&](const std::string& f) { setWord(12, 0)(f), edit([](std::string& b) { b.resize(kHeader); })(f); }, false,
       false},
      {"zero height, no pixels", kW, kH,
       [&](const std::string& f) { setWord(16, 0)(f), edit([](std::string& b) { b.resize(kHeader); })(f); }, false,
       false},
  };
  TempDir dir;
  const RasterCache cache(dir.file("cache"));
  std::uint32_t seed = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const PatternSurface written = patternSurface(c.wroteW, c.wroteH, ++seed, false);
    // The key is made from the box, not from the size written, so the wider and taller rasters are
    // found under the name that the box asks for.
    const std::string key = RasterCache::keyOf(c.what, kW, kH, false);
    ASSERT_TRUE(cache.write(key, *written.surface, false));
    // Pins the layout before the damage: 280 bytes for 9 x 6 and 304 for 10 x 6. If the header
    // changes size, this stops the test before the offsets above hit the wrong fields.
    ASSERT_EQ(readFile(cache.fileOf(key)).size(), kHeader + static_cast<size_t>(c.wroteW) * c.wroteH * 4)
        << "the header and the pixels, nothing else";
    // The cases with a null damage test the file just as it was written.
    if (c.damage) c.damage(cache.fileOf(key));
    EXPECT_EQ(cache.has(key, kW, kH), c.has);
    bool opaque = false;
    const SurfacePtr read = cache.read(key, kW, kH, opaque);
    EXPECT_EQ(read != nullptr, c.read);
    // A miss where a hit was expected has failed above already; the pixels are compared only when
    // there is a surface to look at.
    if (read) {
      EXPECT_EQ(pixelsOf(*read), pixelsOf(*written.surface));
    }
  }
}

// Two rasters of one size swapped (or one copied over another): each file
// names its key, so neither is read for the other, and a write puts it right.
TEST(RasterCache, AFileUnderAnotherKeysNameIsAMiss) {
  TempDir dir;
  const RasterCache cache(dir.file("cache"));
  // Same size and same opacity, so both files have equal length and equal size and opacity fields.
  // What tells them apart in the header is the key, with the checksum that covers it.
  const PatternSurface a = patternSurface(7, 5, 1, true), b = patternSurface(7, 5, 2, true);
  const std::string keyA = RasterCache::keyOf("a", 7, 5, false), keyB = RasterCache::keyOf("b", 7, 5, false);
  ASSERT_TRUE(cache.write(keyA, *a.surface, true));
  ASSERT_TRUE(cache.write(keyB, *b.surface, true));
  // Kept in memory, since the next line overwrites the file it came from.
  const std::string bytesA = readFile(cache.fileOf(keyA));
  writeFile(cache.fileOf(keyA), readFile(cache.fileOf(keyB)));
  writeFile(cache.fileOf(keyB), bytesA);
  bool opaque = false;
  for (const std::string& key : {keyA, keyB}) {
    EXPECT_FALSE(cache.has(key, 7, 5)) << key;
    EXPECT_EQ(cache.read(key, 7, 5, opaque), nullptr) << key;
  }
  // The file in the way holds another key's raster, and writing must replace it rather than take
  // the name as already stored.
  ASSERT_TRUE(cache.write(keyA, *a.surface, true));
  const SurfacePtr again = cache.read(keyA, 7, 5, opaque);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(pixelsOf(*again), pixelsOf(*a.surface));
}

// What stands at a raster's name or a partial file's is outside input: a
// link is never read or written through, and a FIFO is never waited on.
TEST(RasterCache, LinksAndFifosInTheFolderAreMissesAndNeverWrittenThrough) {
  // The second folder stands for everything beyond the cache; its contents are compared before and
  // after each case.
  TempDir dir, outside;
  const RasterCache cache(dir.file("cache"));
  const PatternSurface p = patternSurface(6, 4, 3, false);
  const std::string key = RasterCache::keyOf("planted", 6, 4, false);
  ASSERT_TRUE(cache.write(key, *p.surface, false));
  // The bytes expected again after every rewrite, since the same key, pixels and opacity are
  // written each time.
  const std::string whole = readFile(cache.fileOf(key));
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> plant;
  };
  const Case cases[] = {
      {"a link to a whole raster outside",
       [&](const std::string& f) {
         // The target is a valid raster with the right key, size and checksum, so its contents
         // give no reason for a miss: the link itself must be refused.
         writeFile(outside.file("raster"), whole);
         fs::remove(f);
         fs::create_symlink(outside.file("raster"), f);
       }},
      {"a link to /dev/zero",
       [](const std::string& f) {
         // This device never reaches an end of file, so a reader that followed the link and read
         // until the end would not return.
         fs::remove(f);
         fs::create_symlink("/dev/zero", f);
       }},
      {"a FIFO",
       [](const std::string& f) {
         // The name must be free first, as mkfifo fails on one that exists.
         fs::remove(f);
         ASSERT_EQ(mkfifo(f.c_str(), 0644), 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each plant removes what stands at the name, which is the raster written at the end of the
    // turn before.
    c.plant(cache.fileOf(key));
    // Taken after planting, because the first case itself puts a file into the outside folder.
    const auto before = folderContents(outside.path());
    bool opaque = true;
    alarm(30);  // a read that waits on the FIFO fails here rather than hanging
    EXPECT_FALSE(cache.has(key, 6, 4));
    EXPECT_EQ(cache.read(key, 6, 4, opaque), nullptr);
    alarm(0);
    // The write has to replace the entry at this name. Opening it for writing would go through the
    // link or wait for the FIFO's other end.
    ASSERT_TRUE(cache.write(key, *p.surface, false));
    EXPECT_EQ(readFile(cache.fileOf(key)), whole) << "a regular file in its place";
    EXPECT_FALSE(fs::is_symlink(cache.fileOf(key)));
    EXPECT_EQ(folderContents(outside.path()), before);
  }
}

// A default-made cache has no folder and is disabled. Every call on it must still return: false,
// null or, for prune, nothing done.
TEST(RasterCache, NoCacheFolderReadsNothingAndStoresNothing) {
  const RasterCache none;
  EXPECT_FALSE(none.enabled());
  const PatternSurface s = patternSurface(4, 4, 1, true);
  const std::string key = RasterCache::keyOf("x", 4, 4, false);
  EXPECT_FALSE(none.write(key, *s.surface, true));
  bool opaque = false;
  EXPECT_FALSE(none.has(key, 4, 4));
  EXPECT_FALSE(none.read(key, 4, 4, opaque));
  none.prune({});
}

// A folder that cannot be made (its parent is a file): root too is stopped.
TEST(RasterCache, AFolderThatCannotBeMadeStoresNothing) {
  TempDir dir;
  writeFile(dir.file("plain"), "a file, not a folder");
  const auto before = folderContents(dir.path());
  // The first path lies below a plain file, the second is the plain file itself. Neither can
  // become a folder, whatever the user's permissions.
  for (const std::string& cacheDir : {dir.file("plain/cache"), dir.file("plain")}) {
    SCOPED_TRACE(cacheDir);
    const RasterCache cache(cacheDir);
    const PatternSurface s = patternSurface(5, 3, 7, false);
    const std::string key = RasterCache::keyOf("blocked", 5, 3, false);
    EXPECT_FALSE(cache.write(key, *s.surface, false));
    bool opaque = false;
    EXPECT_FALSE(cache.has(key, 5, 3));
    EXPECT_FALSE(cache.read(key, 5, 3, opaque));
    // With nothing to keep, pruning could remove the most, yet the plain file must survive it.
    cache.prune({});
    EXPECT_EQ(folderContents(dir.path()), before) << "nothing made, nothing changed";
  }
}

TEST(RasterCache, AReadOnlyFolderStoresNothing) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root from writing";
  TempDir dir;
  const std::string cacheDir = dir.file("cache");
  fs::create_directories(cacheDir);
  // Reading and entering stay allowed, so the folder can still be listed below while no file can
  // be made in it.
  fs::permissions(cacheDir, fs::perms::owner_read | fs::perms::owner_exec);
  const RasterCache cache(cacheDir);
  const PatternSurface s = patternSurface(5, 3, 7, true);
  const std::string key = RasterCache::keyOf("read-only", 5, 3, false);
  EXPECT_FALSE(cache.write(key, *s.surface, true));
  EXPECT_TRUE(namesIn(cacheDir).empty());
  fs::permissions(cacheDir, fs::perms::owner_all);
}

// Writing again over a raster replaces it whole, and no partial file stays.
TEST(RasterCache, WritesLeaveOnlyWholeRasters) {
  TempDir dir;
  // Neither level exists yet, so the first write has to make both.
  const RasterCache cache(dir.file("deep/cache"));
  std::vector<std::string> keys;
  for (int i = 0; i < 4; ++i) keys.push_back(RasterCache::keyOf("picture " + std::to_string(i), 6, 6, i % 2 == 1));
  // The first round writes seeds 0 to 3 as opaque, the second seeds 10 to 13 as translucent, so
  // both the pixels and the flag show which write a file comes from.
  for (int round = 0; round < 2; ++round)
    for (size_t i = 0; i < keys.size(); ++i) {
      const PatternSurface s = patternSurface(6, 6, static_cast<std::uint32_t>(round * 10 + i), round == 0);
      ASSERT_TRUE(cache.write(keys[i], *s.surface, round == 0));
    }
  std::set<std::string> expected;
  for (const std::string& k : keys) expected.insert(fs::path(cache.fileOf(k)).filename().string());
  // Eight writes must leave exactly four names; a partial file left behind would be a fifth.
  EXPECT_EQ(namesIn(cache.dir()), expected);
  for (size_t i = 0; i < keys.size(); ++i) {
    bool opaque = true;
    const SurfacePtr read = cache.read(keys[i], 6, 6, opaque);
    ASSERT_TRUE(read);
    EXPECT_FALSE(opaque) << "the second write's";
    // Makes the second round's pattern anew from its seed, which relies on patternSurface giving
    // the same pixels for the same arguments.
    EXPECT_EQ(pixelsOf(*read), pixelsOf(*patternSurface(6, 6, static_cast<std::uint32_t>(10 + i), false).surface));
  }
}

// Two starts may write the same raster at once: a reader meanwhile finds one
// writer's pixels whole or nothing, and afterwards only the raster is left.
TEST(RasterCache, WritersOfTheSameRasterNeverMixTheirBytes) {
  constexpr int kWriters = 4, kRounds = 25, kW = 31, kH = 17;
  TempDir dir;
  const RasterCache cache(dir.file("cache"));
  const std::string key = RasterCache::keyOf("shared", kW, kH, false);
  std::vector<std::vector<std::uint32_t>> versions;
  // The full pixels of each writer, seeds 500 to 503, recorded before any thread starts. A raster
  // read later must equal one of these as a whole.
  for (int t = 0; t < kWriters; ++t) versions.push_back(pixelsOf(*patternSurface(kW, kH, 500 + t, false).surface));
  std::vector<std::thread> writers;
  // One slot for each thread, so counting needs no lock; the slots are read after the join.
  std::vector<int> failed(kWriters, 0);
  for (int t = 0; t < kWriters; ++t)
    writers.emplace_back([&, t] {
      // Each thread makes its own surface, leaving the cache and its folder as what they compete
      // for.
      const PatternSurface s = patternSurface(kW, kH, 500 + t, false);
      for (int r = 0; r < kRounds; ++r)
        if (!cache.write(key, *s.surface, false)) ++failed[t];
    });
  int mixed = 0;
  for (int r = 0; r < 200; ++r) {
    bool opaque = false;
    // A null is allowed here, for instance before the first write has finished. Only a raster that
    // matches no writer counts as mixed.
    if (const SurfacePtr s = cache.read(key, kW, kH, opaque)) {
      const auto got = pixelsOf(*s);
      if (std::find(versions.begin(), versions.end(), got) == versions.end()) ++mixed;
    }
  }
  for (std::thread& t : writers) t.join();
  EXPECT_EQ(mixed, 0);
  for (int t = 0; t < kWriters; ++t) EXPECT_EQ(failed[t], 0) << "writer " << t;
  // A hundred writes to one key leave a single name, so every writer's partial file is gone.
  EXPECT_EQ(namesIn(cache.dir()), std::set<std::string>{fs::path(cache.fileOf(key)).filename().string()});
  bool opaque = false;
  const SurfacePtr last = cache.read(key, kW, kH, opaque);
  ASSERT_TRUE(last);
  EXPECT_NE(std::find(versions.begin(), versions.end(), pixelsOf(*last)), versions.end());
}

TEST(RasterCache, PruningRemovesOnlyTheCachesOwnFilesNotKept) {
  TempDir dir;
  const RasterCache cache(dir.file("cache"));
  const std::string kept = RasterCache::keyOf("kept", 4, 4, false);
  const std::string gone1 = RasterCache::keyOf("gone", 4, 4, false);
  // The same text as the kept raster at another size, so it has another key and must go: keeping
  // one size does not keep the others.
  const std::string gone2 = RasterCache::keyOf("kept", 5, 4, false);
  const PatternSurface s = patternSurface(4, 4, 3, true);
  for (const std::string& k : {kept, gone1, gone2}) ASSERT_TRUE(cache.write(k, *s.surface, true));
  writeFile(dir.file("cache/notes.txt"), "the user's own");
  writeFile(dir.file("cache/first-frame"), "a list");
  // Its name is not one that keyOf gave in this test, but it carries the cache's ending, so it is
  // pruned with the rest.
  writeFile(dir.file("cache/old.raster"), "a raster of another start");
  // Writes cut off at an earlier start, and one under way now.
  const auto earlier = fs::file_time_type::clock::now() - std::chrono::hours(1);
  // Dated an hour back so that they count as abandoned. One belongs to the kept raster, which does
  // not save it, and the other to the list, which itself stays.
  for (const std::string& leftover : {cache.fileOf(kept) + ".1234.0x99.partial", dir.file("cache/first-frame.partial")}) {
    writeFile(leftover, "a write that was cut off");
    fs::last_write_time(leftover, earlier);
  }
  // Its raster is pruned but this file stays: a partial file goes by its age, not by its key, so
  // that a write still running elsewhere does not lose its file.
  const std::string underWay = cache.fileOf(gone1) + ".5678.0x42.partial";
  writeFile(underWay, "a write under way");
  // A folder with the ending inside its name, holding a file with the full ending, shows that
  // pruning does not go down a level.
  fs::create_directories(dir.file("cache/inside.raster.d"));
  writeFile(dir.file("cache/inside.raster.d/a.raster"), "not at the cache's level");

  cache.prune({kept});
  // Five of the ten entries stay. Gone are the two rasters not kept, old.raster and the two old
  // partial files.
  EXPECT_EQ(namesIn(cache.dir()), (std::set<std::string>{fs::path(cache.fileOf(kept)).filename().string(), "notes.txt",
                                                          "first-frame", "inside.raster.d",
                                                          fs::path(underWay).filename().string()}));
  EXPECT_TRUE(fs::exists(dir.file("cache/inside.raster.d/a.raster")));
  EXPECT_EQ(readFile(dir.file("cache/notes.txt")), "the user's own");
  bool opaque = false;
  const SurfacePtr read = cache.read(kept, 4, 4, opaque);
  ASSERT_TRUE(read);
  EXPECT_EQ(pixelsOf(*read), pixelsOf(*s.surface));

  const RasterCache missing(dir.file("no such folder"));
  // Pruning a folder that does not exist must neither fail nor make it.
  missing.prune({});
  EXPECT_FALSE(fs::exists(missing.dir()));
}

TEST(RasterCache, AKeyFollowsTheTextTheSizeExactnessAndPixelOrder) {
  struct Case {
    const char* what;
    std::string svg;
    int w, h;
    bool exact;
    Uint32 format = SDL_PIXELFORMAT_ARGB8888;
  };
  const std::string svg = "<svg width='10' height='20'><rect fill='#123456'/></svg>";
  // Each case but the last differs from the first in one respect, or in the order of the two
  // sizes. The last sets exactness and pixel order together, so a key that treated the two as one
  // flag would repeat.
  const Case cases[] = {
      {"the picture", svg, 10, 20, false},
      {"one letter of the text", "<svg width='10' height='20'><rect fill='#123457'/></svg>", 10, 20, false},
      {"text added", svg + " ", 10, 20, false},
      {"the width", svg, 11, 20, false},
      {"the height", svg, 10, 21, false},
      {"width and height swapped", svg, 20, 10, false},
      {"exactly its size", svg, 10, 20, true},
      {"RGBA bytes", svg, 10, 20, false, SDL_PIXELFORMAT_ABGR8888},
      {"RGBA bytes, exactly its size", svg, 10, 20, true, SDL_PIXELFORMAT_ABGR8888},
  };
  std::set<std::string> keys;
  for (const Case& c : cases) {
    const std::string key = RasterCache::keyOf(c.svg, c.w, c.h, c.exact, c.format);
    EXPECT_EQ(RasterCache::keyOf(c.svg, c.w, c.h, c.exact, c.format), key) << c.what << ": the same every time";
    // The insertion fails if any earlier case gave the same key, so every pair of cases is
    // compared, not just each with the first.
    EXPECT_TRUE(keys.insert(key).second) << c.what << ": shares its name";
  }
}

}  // namespace
}  // namespace vk::sdl::test
