#include "app/kept_sessions.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>

#include "app/recording.h"
#include "platform/regular_file.h"
#include "platform/settings_store.h"

namespace vk::app {

std::string recordSessionFile(int carType) { return "record-car-" + std::to_string(carType) + ".script"; }

std::vector<int> recordsRaised(const std::vector<std::pair<std::string, int>>& start, const SettingsStore& store) {
  std::vector<int> raised;
  for (int car = 1; car <= 4; ++car) {
    const std::string key = "recordDistance" + std::to_string(car);
    int before = 0;  // a missing or negative record counts as none
    for (const auto& [k, v] : start)
      if (k == key) before = v < 0 ? 0 : v;
    if (store.get(key, 0) > before) raised.push_back(car);
  }
  return raised;
}

bool keepSession(const std::string& folder, const std::string& text, const std::vector<int>& records,
                 std::string& error) {
  if (folder.empty() || text.empty()) return true;
  if (text.size() > kMaxRecordingBytes) {
    error = "a recording of " + std::to_string(text.size()) + " bytes is past its bound";
    return false;
  }
  ::mkdir(folder.c_str(), 0755);  // as the settings' first save would
  std::vector<std::string> files = {kLastSessionFile};
  for (int car : records) files.push_back(recordSessionFile(car));
  error.clear();
  for (const std::string& name : files) {
    const std::string path = folder + "/" + name;
    const bool written =
        replaceFile(path, ".tmp", [&](int fd) { return writeAll(fd, text.data(), text.size()); });
    if (!written) error += (error.empty() ? "cannot write " : ", ") + path + " (" + std::strerror(errno) + ")";
  }
  return error.empty();
}

}  // namespace vk::app
