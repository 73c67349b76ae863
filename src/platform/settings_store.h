#pragma once

#include <functional>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vk {

// A persistent store of integer settings: a text file of key=integer lines.
//
// Writes are gathered in memory and flushed when asked (end of frame, quit,
// going to the background). A flush writes a temporary file of its own (made
// anew, named by the process and six random letters), syncs it, renames it
// over the old one and syncs the folder, so a crash or a power cut at any
// moment leaves either the old or the new file, and two games saving into one
// folder never write into each other's file: the last save wins whole. A
// start removes the temporary files nobody writes any more (their process
// has ended, or they were left for minutes), never another game's save under
// way. Keys the game does not know
// are kept. A line that does not parse counts as a missing key; lines end in
// LF, CR LF or CR, and a UTF-8 byte-order mark before the first is passed over.
// When the file cannot be written the values live on in memory and one message
// says so.
//
// Only a regular file is read or replaced: a symbolic link, a FIFO, a device
// or a folder named settings.txt counts as a missing file, and the values are
// kept in memory for the session, with one message; so is a file that is
// there but cannot be read. A file larger than kMaxFileBytes is read up to
// that bound (the line it cuts through included) and one message says so;
// the keys after it are missing, and gone from the file after the next save.
// Loading is linear in the file's size, and get, set and has take constant
// time.
class SettingsStore {
 public:
  using Warn = std::function<void(const std::string&)>;

  static constexpr const char* kFileName = "settings.txt";
  // A few hundred bytes is what the game writes; a megabyte is no settings file.
  static constexpr size_t kMaxFileBytes = 1u << 20;

  // An empty folder keeps the settings in memory only.
  explicit SettingsStore(std::string folder, Warn warn = {});

  bool has(const std::string& key) const;
  int get(const std::string& key, int fallback = 0) const;
  void set(const std::string& key, int value);
  const std::vector<std::pair<std::string, int>>& entries() const { return entries_; }

  bool dirty() const { return dirty_; }
  // Writes the file when something changed. False when the write failed.
  bool flush();

  // A message about the settings, to where the store reports its own.
  void warn(const std::string& message) const { warn_(message); }

  const std::string& folder() const { return folder_; }
  std::string filePath() const;
  // Lines of the file that did not parse when it was read.
  int skippedLines() const { return skippedLines_; }

  // Parses one line; false when it is not a key=integer line.
  static bool parseLine(const std::string& line, std::string& key, int& value);

 private:
  void load();
  void removeStaleTemporaries() const;
  void parse(const std::string& data);
  // The file is there but is not one to read or replace.
  void keepInMemory(const std::string& why);
  bool write();
  void warnOnce(const std::string& message);

  std::string folder_;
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
