#pragma once

#include <string>

namespace vk {

class AssetCatalog;

// Reads the length of one clip file: WAV, or Ogg Vorbis for a ".ogg" file.
// False, with `error` naming the file, when it is missing or broken.
bool readClipLength(const std::string& path, float& seconds, std::string& error);

// Reads the header of every clip of the catalog (WAV, or Ogg Vorbis for a
// ".ogg" file) from `soundDir` and records its length.
// False, with `error` naming the file, at the first missing or broken clip.
bool loadClipLengths(AssetCatalog& assets, const std::string& soundDir, std::string& error);

// Builds every sprite and picture recipe from `artDir` without rasterising.
// False, with `error` naming the file, at the first that cannot be built.
bool checkArt(const AssetCatalog& assets, const std::string& artDir, std::string& error);

}  // namespace vk
