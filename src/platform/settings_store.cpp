#include "platform/settings_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <iostream>
#include <random>
#include <sstream>

#include "platform/regular_file.h"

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

// Reads until the end of the file or until `limit` bytes are in `data`.
// False on a read error, with errno set.
bool readAtMost(int fd, size_t limit, std::string& data) {
  data.clear();
  char buffer[65536];
  while (data.size() < limit) {
    const ssize_t n = ::read(fd, buffer, std::min(sizeof buffer, limit - data.size()));
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  return true;
}

// A save's temporary file: settings.txt.<process id>.<six letters>.tmp.
constexpr const char* kTemporarySuffix = ".tmp";
// A save takes milliseconds; a temporary file this old is a leftover.
constexpr time_t kTemporaryLeftBehindSeconds = 600;

std::string randomLetters() {
  static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  static thread_local std::mt19937_64 rng{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
  std::string out(6, 'a');
  for (char& c : out) c = kLetters[rng() % (sizeof kLetters - 1)];
  return out;
}

// The process that writes the temporary file `name` of `file`, or 0 when the
// name is not one of a save's. An older game wrote "<file>.tmp": -1.
long writerOf(const std::string& name, const std::string& file) {
  if (name == file + kTemporarySuffix) return -1;
  const std::string head = file + ".";
  if (name.size() <= head.size() + 4 || name.compare(0, head.size(), head) != 0 ||
      name.compare(name.size() - 4, 4, kTemporarySuffix) != 0)
    return 0;
  long pid = 0;
  const char* first = name.data() + head.size();
  const auto [end, ec] = std::from_chars(first, name.data() + name.size(), pid);
  return ec == std::errc() && end != first && *end == '.' && pid > 0 ? pid : 0;
}

// Whether nobody writes that temporary file any more: its process has ended,
// or it has not been written for minutes (a process id used again).
bool stale(long writer, const struct stat& st) {
  if (writer < 0 || ::time(nullptr) - st.st_mtime > kTemporaryLeftBehindSeconds) return true;
  return ::kill(static_cast<pid_t>(writer), 0) != 0 && errno == ESRCH;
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
  removeStaleTemporaries();

  // Only a regular file is read: O_NOFOLLOW refuses a symbolic link (one to
  // /dev/zero would never end), O_NONBLOCK keeps a FIFO from holding up the
  // start, and fstat turns away whatever else opened (a FIFO, a device, a
  // folder). Such a file counts as missing, and the store keeps its values in
  // memory for the session and never writes: a save renames over the path,
  // which would silently replace the FIFO, or the link instead of the file
  // it points to.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // No file yet (or a folder path through a plain file, which the save
    // reports): the defaults.
    if (errno == ENOENT || errno == ENOTDIR) return;
    if (errno == ELOOP) return keepInMemory(path + " is a symbolic link, not a regular file");
    // There but not readable: do not overwrite what we cannot see.
    return keepInMemory("cannot read " + path + " (" + std::strerror(errno) + ")");
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return keepInMemory(path + " is not a regular file");
  }
  std::string data;
  const bool read = readAtMost(fd, kMaxFileBytes + 1, data);
  const int readError = errno;
  ::close(fd);
  if (!read) return keepInMemory("cannot read " + path + " (" + std::strerror(readError) + ")");
  if (data.size() > kMaxFileBytes) {
    // The line the bound cuts through is not read either: its end could be a
    // digit of its value.
    data.resize(kMaxFileBytes);
    const size_t lastEnd = data.find_last_of("\r\n");
    data.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    warnOnce("settings: " + path + " is larger than 1 MiB; the keys after its first 1 MiB are not read");
  }
  parse(data);
}

void SettingsStore::removeStaleTemporaries() const {
  // A temporary file left by an interrupted save is never the real one; one
  // that another game on this folder is writing stays.
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    const long writer = writerOf(name, kFileName);
    if (writer == 0) continue;
    const std::string path = folder_ + "/" + name;
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0 && stale(writer, st)) ::unlink(path.c_str());
  }
  ::closedir(dir);
}

void SettingsStore::parse(const std::string& data) {
  // A byte-order mark some editors put first is not part of the first key.
  size_t pos = data.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
  // Lines end in LF, CR LF or CR alone (the empty line between CR and LF is
  // passed over like any empty line).
  while (pos < data.size()) {
    size_t end = data.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = data.size();
    const std::string line = data.substr(pos, end - pos);
    pos = end + 1;
    if (trim(line).empty()) continue;
    std::string key;
    int value = 0;
    if (!parseLine(line, key, value)) {
      ++skippedLines_;
      continue;
    }
    const auto [at, added] = index_.try_emplace(key, entries_.size());
    if (added) entries_.emplace_back(std::move(key), value);
    else entries_[at->second].second = value;  // the last line of a key wins
  }
}

void SettingsStore::keepInMemory(const std::string& why) {
  writable_ = false;
  warnOnce("settings: " + why + "; settings are kept for this session only");
}

bool SettingsStore::has(const std::string& key) const { return index_.count(key) != 0; }

int SettingsStore::get(const std::string& key, int fallback) const {
  const auto at = index_.find(key);
  return at != index_.end() ? entries_[at->second].second : fallback;
}

void SettingsStore::set(const std::string& key, int value) {
  if (!validKey(key)) return;
  const auto [at, added] = index_.try_emplace(key, entries_.size());
  if (added) {
    entries_.emplace_back(key, value);
  } else {
    int& stored = entries_[at->second].second;
    if (stored == value) return;
    stored = value;
  }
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
  std::string tmp;
  auto fail = [&](const std::string& what) {
    warnOnce("settings: cannot save to " + path + ": " + what + " (" + std::strerror(errno) +
             "); settings are kept for this session only");
    return false;
  };
  if (!makeFolders(folder_)) return fail("cannot create the folder");

  // Only a regular file (or none) is ever replaced; see load().
  // (Something put there after the start is caught here.)
  struct stat st {};
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    keepInMemory("cannot save to " + path + ": it is not a regular file");
    return false;
  }

  std::string data;
  // The reader passes over a byte-order mark at the very start of the file,
  // so a first key that begins with one (read from a later line) would come
  // back without it; an empty first line keeps it.
  if (!entries_.empty() && entries_.front().first.compare(0, 3, "\xEF\xBB\xBF") == 0) data += '\n';
  for (const auto& e : entries_) {
    data += e.first;
    data += '=';
    data += std::to_string(e.second);
    data += '\n';
  }

  // A file of its own for each save, made here and now: another game saving
  // into this folder writes another, and nothing planted at the name (a link)
  // is written through.
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    tmp = path + "." + std::to_string(::getpid()) + "." + randomLetters() + kTemporarySuffix;
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) return fail("cannot create a temporary file");
  if (!writeAll(fd, data.data(), data.size()) || ::fsync(fd) != 0) {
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
