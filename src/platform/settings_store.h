#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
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
// going to the background): the storage's text is replaced whole, merged with
// what is stored at that moment, since another game (a second window on the
// data folder, a second tab) may have saved meanwhile. In the merge a record
// (keepLarger) is the larger of the stored value and the game's; any other
// key takes the game's value when the game changed it since it last wrote,
// the stored one otherwise (the last change wins); a key the stored text
// lacks keeps its value, and keys the game does not know are kept. reload()
// merges the stored text in without a save (another tab's save, told by the
// browser). A line that does not parse counts as a missing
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
  // The game's value for `key`. Setting the value the game holds already
  // (its last set, or what it read or adopted) is no change, even when the
  // store shows another game's value for it meanwhile.
  void set(const std::string& key, int value);
  const std::vector<std::pair<std::string, int>>& entries() const { return entries_; }

  // A key whose value only grows (a record): the larger one is kept.
  void keepLarger(const std::string& key);
  // Reads the storage and merges what another game stored meanwhile; a
  // record of the game's larger than the stored one makes the store dirty.
  // True when a value changed. A storage that cannot be read now changes
  // nothing (a save says why).
  bool reload();
  // Whether a read since the last call brought values another game stored;
  // asking clears it.
  bool takeOutsideChanges();
  // The game now holds the value get(key) gives (it took it into play).
  void adopt(const std::string& key);

  bool dirty() const { return dirty_; }
  // Saves the text when something changed. False when the save failed.
  bool flush();

  // A message about the settings, to where the store reports its own.
  void warn(const std::string& message) const { warn_(message); }

  // The storage's name for the messages (the file's path); empty in memory.
  std::string filePath() const { return storage_->where(); }
  // Lines of the text that did not parse when it was read at the start.
  int skippedLines() const { return skippedLines_; }

  // Parses one line; false when it is not a key=integer line.
  static bool parseLine(const std::string& line, std::string& key, int& value);

 private:
  using Entries = std::vector<std::pair<std::string, int>>;
  // What a merge did: a value shown changed, the result differs from the text.
  struct Merged {
    bool changed = false;
    bool differs = false;
  };

  // The lines of a text that do not parse: how many, and the first of them.
  struct Skipped {
    int count = 0;
    int firstLine = 0;
    std::string firstText;
  };

  void load();
  // The text's keys in their order, each once with its last value.
  static Entries parse(const std::string& data, Skipped& skipped);
  Merged merge(const std::string& data);
  std::string text() const;
  // The storage is not one to read or replace.
  void keepInMemory(const std::string& why);
  bool write();
  void warnOnce(const std::string& message);

  // What the game holds of a key: its own value, and whether it set one
  // that is not written yet.
  struct Held {
    int own = 0;
    bool changed = false;
  };

  std::unique_ptr<SettingsStorage> storage_;
  Warn warn_;
  Entries entries_;                                // in the file's order
  std::vector<Held> held_;                         // beside entries_
  std::unordered_map<std::string, size_t> index_;  // key -> its place in entries_
  std::unordered_set<std::string> larger_;
  bool outside_ = false;
  bool dirty_ = false;
  bool writable_ = true;
  bool waitForChange_ = false;
  bool warned_ = false;
  int skippedLines_ = 0;
};

}  // namespace vk
