#include "platform/settings_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>

namespace vk {
namespace {

std::string trim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t' || s[e - 1] == '\r')) --e;
  return s.substr(b, e - b);
}

bool validKey(const std::string& key) {
  if (key.empty()) return false;
  for (char c : key)
    if (c == '=' || c == '\n' || c == '\r' || c == ' ' || c == '\t' || c == '\0') return false;
  return true;
}

// Creates the folder and its parents; true when it exists afterwards.
bool makeFolders(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  std::stringstream ss(path);
  std::string part;
  if (path[0] == '/') partial = "/";
  while (std::getline(ss, part, '/')) {
    if (part.empty()) continue;
    partial += part;
    if (mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST) return false;
    partial += '/';
  }
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  size_t left = data.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

SettingsStore::SettingsStore(std::string folder, Warn warn)
    : folder_(std::move(folder)), warn_(std::move(warn)) {
  if (!warn_) warn_ = [](const std::string& m) { std::cerr << m << '\n'; };
  if (!folder_.empty()) load();
}

std::string SettingsStore::filePath() const {
  if (folder_.empty()) return {};
  return folder_ + (folder_.back() == '/' ? "" : "/") + kFileName;
}

bool SettingsStore::parseLine(const std::string& raw, std::string& key, int& value) {
  const std::string line = trim(raw);
  const size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  std::string k = trim(line.substr(0, eq));
  std::string v = trim(line.substr(eq + 1));
  if (!validKey(k) || v.empty()) return false;
  int parsed = 0;
  const char* first = v.data();
  const char* last = v.data() + v.size();
  if (*first == '+') ++first;
  auto [ptr, ec] = std::from_chars(first, last, parsed);
  if (ec != std::errc() || ptr != last) return false;
  key = std::move(k);
  value = parsed;
  return true;
}

void SettingsStore::load() {
  const std::string path = filePath();
  // A temporary file left by an interrupted save is never the real one.
  ::unlink((path + ".tmp").c_str());

  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (errno != ENOENT && access(path.c_str(), F_OK) == 0) {
      // The file is there but cannot be read: do not overwrite what we cannot see.
      writable_ = false;
      warnOnce("settings: cannot read " + path + " (" + std::strerror(errno) +
               "); settings are kept for this session only");
    }
    return;
  }
  std::string line;
  while (std::getline(in, line)) {
    if (trim(line).empty()) continue;
    std::string key;
    int value = 0;
    if (!parseLine(line, key, value)) {
      ++skippedLines_;
      continue;
    }
    bool replaced = false;
    for (auto& e : entries_)
      if (e.first == key) {
        e.second = value;  // the last line of a key wins
        replaced = true;
      }
    if (!replaced) entries_.emplace_back(std::move(key), value);
  }
}

bool SettingsStore::has(const std::string& key) const {
  for (const auto& e : entries_)
    if (e.first == key) return true;
  return false;
}

int SettingsStore::get(const std::string& key, int fallback) const {
  for (const auto& e : entries_)
    if (e.first == key) return e.second;
  return fallback;
}

void SettingsStore::set(const std::string& key, int value) {
  if (!validKey(key)) return;
  for (auto& e : entries_)
    if (e.first == key) {
      if (e.second != value) {
        dirty_ = true;
        waitForChange_ = false;
      }
      e.second = value;
      return;
    }
  entries_.emplace_back(key, value);
  dirty_ = true;
  waitForChange_ = false;
}

bool SettingsStore::flush() {
  if (!dirty_) return true;
  if (folder_.empty()) {
    dirty_ = false;
    return true;
  }
  if (!writable_ || waitForChange_) return false;
  if (!write()) {
    // Try again after the next change, not in every frame.
    waitForChange_ = true;
    return false;
  }
  dirty_ = false;
  return true;
}

void SettingsStore::warnOnce(const std::string& message) {
  if (warned_) return;
  warned_ = true;
  warn_(message);
}

bool SettingsStore::write() {
  const std::string path = filePath();
  const std::string tmp = path + ".tmp";
  auto fail = [&](const std::string& what) {
    warnOnce("settings: cannot save to " + path + ": " + what + " (" + std::strerror(errno) +
             "); settings are kept for this session only");
    return false;
  };
  if (!makeFolders(folder_)) return fail("cannot create the folder");

  std::string data;
  for (const auto& e : entries_) data += e.first + "=" + std::to_string(e.second) + "\n";

  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create a temporary file");
  if (!writeAll(fd, data) || ::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("write failed");
  }
  if (::close(fd) != 0) {
    int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("write failed");
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(tmp.c_str());
    errno = saved;
    return fail("cannot replace the file");
  }
  int dir = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace vk
