#include "platform/clip_length_table.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/asset_check.h"

namespace vk {

bool writeClipLengthTable(const std::string& soundDir, std::ostream& out, std::string& error) {
  std::vector<std::string> names;
  std::error_code ec;
  for (std::filesystem::directory_iterator it(soundDir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const std::string ext = it->path().extension().string();
    if (ext == ".ogg" || ext == ".wav") names.push_back(name);
  }
  if (ec) {
    error = "cannot read the folder " + soundDir + ": " + ec.message();
    return false;
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    float seconds = 0.0f;
    if (!readClipLength(soundDir + "/" + name, seconds, error)) return false;
    // Nine significant digits read back to the same float.
    char number[32];
    std::snprintf(number, sizeof number, "%.9g", static_cast<double>(seconds));
    out << name << ' ' << number << '\n';
  }
  return true;
}

bool loadClipLengthTable(AssetCatalog& assets, const std::string& tableFile, std::string& error) {
  std::ifstream in(tableFile, std::ios::binary);
  if (!in) {
    error = "cannot read " + tableFile;
    return false;
  }
  std::map<std::string, float> lengths;
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const std::size_t space = line.rfind(' ');
    const std::string name = space == std::string::npos ? "" : line.substr(0, space);
    const std::string value = space == std::string::npos ? "" : line.substr(space + 1);
    char* end = nullptr;
    errno = 0;
    const float seconds = value.empty() ? 0.0f : std::strtof(value.c_str(), &end);
    if (name.empty() || value.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(seconds) || seconds < 0.0f) {
      std::ostringstream says;
      says << tableFile << " line " << number << ": not a clip's file and its length in seconds";
      error = says.str();
      return false;
    }
    lengths[name] = seconds;
  }
  for (ClipId id = 0; id < assets.clipCount(); ++id) {
    const std::string& file = assets.clipSpec(id).file;
    const auto found = lengths.find(file);
    if (found == lengths.end()) {
      error = tableFile + " has no length for " + file;
      return false;
    }
    assets.setClipLength(id, found->second);
  }
  return true;
}

}  // namespace vk
