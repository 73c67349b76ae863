// The picture cache folder as outside input, seen through the program: links,
// FIFOs, a list that never ends, flipped and swapped rasters planted there.
// The menu drawn is the one a start without the cache draws, byte for byte,
// and nothing outside the cache folder changes.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/planted_cache.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

namespace fs = std::filesystem;
using test::ProgramResult;
using test::readFile;
using test::TempDir;
using test::writeFile;

// The menu's first frame as a PNG, drawn with the cache folder given, or none.
std::string menuShot(const std::string& cache) {
  TempDir io;
  writeFile(io.file("run.txt"), "0 shot menu\n");
  std::vector<std::string> args = {"--headless", "--seed", "1", "--lang", "English", "--network", "off",
                                   "--script", io.file("run.txt"), "--screenshot-dir", io.path()};
  if (cache.empty()) args.push_back("--no-cache");
  else args.insert(args.end(), {"--cache-dir", cache});
  const ProgramResult r = test::runGame(args, 30);
  EXPECT_EQ(r.status, 0) << r.err;
  return readFile(io.file("menu.png"));
}

TEST(CacheFolder, WhatIsPlantedThereChangesNothingDrawnOrOutsideIt) {
  const std::string reference = menuShot("");
  ASSERT_FALSE(reference.empty());
  for (const test::PlantedInCache& c : test::plantedInCache()) {
    SCOPED_TRACE(c.what);
    TempDir cacheDir, outside;
    const std::string cache = cacheDir.file("pictures");
    ASSERT_EQ(menuShot(cache), reference) << "the cache filled";
    writeFile(outside.file("precious"), "the player's own file");
    c.plant(cache, outside.path());
    const auto before = test::folderContents(outside.path());
    EXPECT_EQ(menuShot(cache), reference) << "the start after";
    EXPECT_EQ(menuShot(cache), reference) << "the start after that";
    EXPECT_EQ(test::folderContents(outside.path()), before);
  }
}

}  // namespace
}  // namespace vk
