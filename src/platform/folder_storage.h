#pragma once

#include <cstddef>
#include <string>

#include "platform/settings_storage.h"

namespace vk {

// The settings' text as a file in a folder (settings.txt of the per-user data
// folder, or --data-dir).
//
// A save writes a temporary file of its own (made anew, named by the process
// and six random letters), syncs it, renames it over the old one and syncs
// the folder, so a crash or a power cut at any moment leaves either the old
// or the new file, and two games saving into one folder never write into
// each other's file. A save reads the file again and replaces it while it
// holds a lock on the folder (flock), so two games saving at once take turns
// and each merges what the other has just written. Reading first removes the
// temporary files nobody writes any more (their process has ended, or they
// were left for minutes), never another game's save under way. A missing
// folder is made by the first save.
//
// Only a regular file is read or replaced: a symbolic link, a FIFO, a device
// or a folder named settings.txt is refused, and so is a file that is there
// but cannot be read. A file larger than kMaxFileBytes is read up to that
// bound, without the line it cuts through, with a note that says so.
class FolderStorage : public SettingsStorage {
 public:
  static constexpr const char* kFileName = "settings.txt";
  // A few hundred bytes is what the game writes; a megabyte is no settings file.
  static constexpr size_t kMaxFileBytes = 1u << 20;

  explicit FolderStorage(std::string folder);

  Outcome read(std::string& text, std::string& why) override;
  Outcome replace(const std::string& text, std::string& why) override;
  Outcome update(const Merge& merge, std::string& why) override;
  std::string where() const override { return path_; }

 private:
  void removeStaleTemporaries() const;
  Outcome readFile(std::string& text, std::string& why) const;
  // Whether something other than a regular file stands at the path, with
  // the save's message.
  bool notAFile(std::string& why) const;

  std::string folder_;
  std::string path_;
};

}  // namespace vk
