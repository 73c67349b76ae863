#pragma once

// What may be planted in a picture cache folder a start has filled: links at
// the names the cache writes and reads, FIFOs, a list that never ends, a
// raster's opacity word flipped, two rasters of one size swapped. The tests
// of the cache as outside input, through the drawer and through the program,
// share this table.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vk::test {

// The rasters of a cache folder.
inline std::vector<std::string> rastersIn(const std::string& dir) {
  std::vector<std::string> files;
  for (const auto& [name, what] : folderContents(dir))
    if (std::filesystem::path(name).extension() == ".raster") files.push_back(dir + "/" + name);
  return files;
}

struct PlantedInCache {
  const char* what;
  // Plants it in `cache`; `outside` is a folder beside it that must not change.
  std::function<void(const std::string& cache, const std::string& outside)> plant;
};

inline std::vector<PlantedInCache> plantedInCache() {
  namespace fs = std::filesystem;
  const auto eachRaster = [](const std::string& cache, const std::function<void(const std::string&)>& act) {
    const std::vector<std::string> files = rastersIn(cache);
    ASSERT_FALSE(files.empty());
    for (const std::string& f : files) act(f);
  };
  return {
      {"a link at the first frame's partial file",
       [](const std::string& cache, const std::string& outside) {
         fs::remove(cache + "/first-frame");
         fs::create_symlink(outside + "/precious", cache + "/first-frame.partial");
       }},
      {"a link at the first frame's list",
       [](const std::string& cache, const std::string& outside) {
         fs::copy_file(cache + "/first-frame", outside + "/list");
         fs::remove(cache + "/first-frame");
         fs::create_symlink(outside + "/list", cache + "/first-frame");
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
      {"a list of 100 MB",
       [](const std::string& cache, const std::string&) { fs::resize_file(cache + "/first-frame", 100u << 20); }},
      {"each raster a link to a copy outside",
       [eachRaster](const std::string& cache, const std::string& outside) {
         eachRaster(cache, [&outside](const std::string& f) {
           const std::string copy = outside + "/" + fs::path(f).filename().string();
           fs::copy_file(f, copy);
           fs::remove(f);
           fs::create_symlink(copy, f);
         });
       }},
      {"each raster a FIFO",
       [eachRaster](const std::string& cache, const std::string&) {
         eachRaster(cache, [](const std::string& f) {
           fs::remove(f);
           ASSERT_EQ(mkfifo(f.c_str(), 0644), 0);
         });
       }},
      {"each raster's opacity word flipped",
       [eachRaster](const std::string& cache, const std::string&) {
         eachRaster(cache, [](const std::string& f) {
           std::string bytes = readFile(f);
           bytes[20] ^= 1;  // the word after magic, version, width and height
           writeFile(f, bytes);
         });
       }},
      {"rasters of one size swapped",
       [eachRaster](const std::string& cache, const std::string&) {
         std::map<std::uintmax_t, std::vector<std::string>> bySize;
         eachRaster(cache, [&bySize](const std::string& f) { bySize[fs::file_size(f)].push_back(f); });
         int swapped = 0;
         for (auto& [size, files] : bySize)
           for (size_t k = 0; k + 1 < files.size(); k += 2, ++swapped) {
             const std::string a = readFile(files[k]);
             writeFile(files[k], readFile(files[k + 1]));
             writeFile(files[k + 1], a);
           }
         ASSERT_GT(swapped, 0) << "the gallery has two rasters of one size";
       }},
  };
}

}  // namespace vk::test
