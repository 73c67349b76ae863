#pragma once

#include <string>

namespace vk::web {

// The settings file kept in the browser's localStorage: before the game opens
// its settings, the stored text becomes settings.txt of the in-memory data
// folder, and whenever the game has written the file its text is stored
// again, so the store keeps its key=integer meaning, rules and defaults.
// A localStorage that throws (private mode, a full quota) leaves the game
// playing on the in-memory file, with one console message; when reading it
// failed nothing is written back, so nothing already stored is lost.
class WebStore {
 public:
  static constexpr const char* kItem = "vurmakline.settings";

  // Writes the stored text (if any) into `folder`/settings.txt.
  explicit WebStore(std::string folder);

  // Stores the file's text when it changed since the last call.
  void mirror();

 private:
  std::string path_;
  std::string last_;
  bool readable_ = false;
};

}  // namespace vk::web
