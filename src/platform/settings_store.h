#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/folder_storage.h"
#include "platform/settings_storage.h"

namespace vk {

// A persistent store of integer settings: a text of key=integer lines, kept
// by a SettingsStorage (a file in a folder, the browser's localStorage, or
// memory only).
//
// Writes are gathered in memory and flushed when asked (end of frame, quit,
// going to the background): the storage's text is replaced whole. Keys the
// game does not know are kept. A line that does not parse counts as a missing
// key; lines end in LF, CR LF or CR, and a UTF-8 byte-order mark before the
// first is passed over. When the text cannot be saved the values live on in
// memory and one message says so; a storage that refuses to be read (see
// FolderStorage: a link, a FIFO, a file that cannot be read) is never written,
// and one message says so. Loading is linear in the text's size, and get, set
// and has take constant time.
class SettingsStore {
 public:
  using Warn = std::function<void(const std::string&)>;

  static constexpr const char* kFileName = FolderStorage::kFileName;
  static constexpr size_t kMaxFileBytes = FolderStorage::kMaxFileBytes;

  // The settings file in `folder`; an empty folder keeps them in memory only.
  explicit SettingsStore(const std::string& folder, Warn warn = {});
  // Reads the settings from `storage` now. `warn` is stderr when empty.
  explicit SettingsStore(std::unique_ptr<SettingsStorage> storage, Warn warn = {});

  bool has(const std::string& key) const;
  int get(const std::string& key, int fallback = 0) const;
  void set(const std::string& key, int value);
  const std::vector<std::pair<std::string, int>>& entries() const { return entries_; }

  bool dirty() const { return dirty_; }
  // Saves the text when something changed. False when the save failed.
  bool flush();

  // A message about the settings, to where the store reports its own.
  void warn(const std::string& message) const { warn_(message); }

  // The storage's name for the messages (the file's path); empty in memory.
  std::string filePath() const { return storage_->where(); }
  // Lines of the text that did not parse when it was read.
  int skippedLines() const { return skippedLines_; }

  // Parses one line; false when it is not a key=integer line.
  static bool parseLine(const std::string& line, std::string& key, int& value);

 private:
  void load();
  void parse(const std::string& data);
  // The storage is not one to read or replace.
  void keepInMemory(const std::string& why);
  bool write();
  void warnOnce(const std::string& message);

  std::unique_ptr<SettingsStorage> storage_;
  Warn warn_;
  std::vector<std::pair<std::string, int>> entries_;  // in the file's order
  std::unordered_map<std::string, size_t> index_;     // key -> its place in entries_
  bool dirty_ = false;
  bool writable_ = true;
  bool waitForChange_ = false;
  bool warned_ = false;
  int skippedLines_ = 0;
};

}  // namespace vk
