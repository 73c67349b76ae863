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

std::vector<std::string> rastersIn(const std::string& dir) {
  std::vector<std::string> files;
  for (const fs::directory_entry& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".raster") files.push_back(e.path().string());
  return files;
}

TEST(CacheFolder, WhatIsPlantedThereChangesNothingDrawnOrOutsideIt) {
  const std::string reference = menuShot("");
  ASSERT_FALSE(reference.empty());
  struct Case {
    const char* what;
    std::function<void(const std::string& cache, const std::string& outside)> plant;
  };
  const auto eachRaster = [](const std::string& cache, const std::function<void(const std::string&)>& act) {
    const std::vector<std::string> files = rastersIn(cache);
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) act(f);
  };
  const Case cases[] = {
      {"a link at the first frame's partial file",
       [](const std::string& cache, const std::string& outside) {
         fs::remove(cache + "/first-frame");
         fs::create_symlink(outside + "/precious", cache + "/first-frame.partial");
       }},
      {"the first frame's list linked to /dev/zero",
       [](const std::string& cache, const std::string&) {
         fs::remove(cache + "/first-frame");
         fs::create_symlink("/dev/zero", cache + "/first-frame");
       }},
      {"a FIFO for the first frame's list",
       [](const std::string& cache, const std::string&) {
         fs::remove(cache + "/first-frame");
         ASSERT_EQ(mkfifo((cache + "/first-frame").c_str(), 0644), 0);
       }},
      {"each raster a FIFO",
       [&](const std::string& cache, const std::string&) {
         eachRaster(cache, [](const std::string& f) {
           fs::remove(f);
           ASSERT_EQ(mkfifo(f.c_str(), 0644), 0);
         });
       }},
      {"each raster a link to its copy outside",
       [&](const std::string& cache, const std::string& outside) {
         eachRaster(cache, [&](const std::string& f) {
           const std::string copy = outside + "/" + fs::path(f).filename().string();
           fs::copy_file(f, copy);
           fs::remove(f);
           fs::create_symlink(copy, f);
         });
       }},
      {"each raster's opacity word flipped",
       [&](const std::string& cache, const std::string&) {
         eachRaster(cache, [](const std::string& f) {
           std::string bytes = readFile(f);
           bytes[20] ^= 1;
           writeFile(f, bytes);
         });
       }},
      {"rasters of one size swapped",
       [&](const std::string& cache, const std::string&) {
         std::map<std::uintmax_t, std::vector<std::string>> bySize;
         eachRaster(cache, [&](const std::string& f) { bySize[fs::file_size(f)].push_back(f); });
         int swapped = 0;
         for (auto& [size, files] : bySize)
           for (size_t k = 0; k + 1 < files.size(); k += 2, ++swapped) {
             const std::string a = readFile(files[k]);
             writeFile(files[k], readFile(files[k + 1]));
             writeFile(files[k + 1], a);
           }
         ASSERT_GT(swapped, 0);
       }},
  };
  for (const Case& c : cases) {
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
