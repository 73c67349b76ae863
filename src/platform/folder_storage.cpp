#include "platform/folder_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <random>
#include <sstream>

#include "platform/regular_file.h"

namespace vk {
namespace {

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

// An exclusive lock on the folder for one save, so that the read and the
// replace of two games saving at once do not interleave. A kill releases it
// with the process. A lock not had within a second (a game stopped in its
// save) is gone without: the save still replaces the file whole.
class FolderLock {
 public:
  explicit FolderLock(const std::string& folder) : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    for (int waited = 0; fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0; ++waited) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || waited >= 2000) {
        ::close(fd_);
        fd_ = -1;
        break;
      }
      ::usleep(500);
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  int fd_;
};

}  // namespace

FolderStorage::FolderStorage(std::string folder)
    : folder_(std::move(folder)), path_(folder_ + (!folder_.empty() && folder_.back() == '/' ? "" : "/") + kFileName) {}

SettingsStorage::Outcome FolderStorage::read(std::string& data, std::string& why) {
  removeStaleTemporaries();
  return readFile(data, why);
}

SettingsStorage::Outcome FolderStorage::readFile(std::string& data, std::string& why) const {
  data.clear();

  // Only a regular file is read: O_NOFOLLOW refuses a symbolic link (one to
  // /dev/zero would never end), O_NONBLOCK keeps a FIFO from holding up the
  // start, and fstat turns away whatever else opened (a FIFO, a device, a
  // folder). Such a file counts as missing, and the store keeps its values in
  // memory for the session and never writes: a save renames over the path,
  // which would silently replace the FIFO, or the link instead of the file
  // it points to.
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) {
    // No file yet (or a folder path through a plain file, which the save
    // reports): the defaults.
    if (errno == ENOENT || errno == ENOTDIR) return Outcome::Done;
    if (errno == ELOOP) {
      why = path_ + " is a symbolic link, not a regular file";
      return Outcome::Refused;
    }
    // There but not readable: do not overwrite what we cannot see.
    why = "cannot read " + path_ + " (" + std::strerror(errno) + ")";
    return Outcome::Refused;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    why = path_ + " is not a regular file";
    return Outcome::Refused;
  }
  const bool read = readAtMost(fd, kMaxFileBytes + 1, data);
  const int readError = errno;
  ::close(fd);
  if (!read) {
    data.clear();
    why = "cannot read " + path_ + " (" + std::strerror(readError) + ")";
    return Outcome::Refused;
  }
  if (data.size() > kMaxFileBytes) {
    // The line the bound cuts through is not read either: its end could be a
    // digit of its value.
    data.resize(kMaxFileBytes);
    const size_t lastEnd = data.find_last_of("\r\n");
    data.resize(lastEnd == std::string::npos ? 0 : lastEnd + 1);
    why = path_ + " is larger than 1 MiB; the keys after its first 1 MiB are not read";
  }
  return Outcome::Done;
}

void FolderStorage::removeStaleTemporaries() const {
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

SettingsStorage::Outcome FolderStorage::replace(const std::string& data, std::string& why) {
  std::string tmp;
  auto fail = [&](const std::string& what) {
    why = "cannot save to " + path_ + ": " + what + " (" + std::strerror(errno) + ")";
    return Outcome::Failed;
  };
  if (!makeFolders(folder_)) return fail("cannot create the folder");
  if (notAFile(why)) return Outcome::Refused;

  // A file of its own for each save, made here and now: another game saving
  // into this folder writes another, and nothing planted at the name (a link)
  // is written through.
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    tmp = path_ + "." + std::to_string(::getpid()) + "." + randomLetters() + kTemporarySuffix;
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
  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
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
  return Outcome::Done;
}

bool FolderStorage::notAFile(std::string& why) const {
  // Only a regular file (or none) is ever replaced; see readFile().
  // (Something put there after the start is caught here.)
  struct stat st {};
  if (::lstat(path_.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return false;
  why = "cannot save to " + path_ + ": it is not a regular file";
  return true;
}

SettingsStorage::Outcome FolderStorage::update(const Merge& merge, std::string& why) {
  // The folder first, so that there is one to lock; replace() says why not.
  makeFolders(folder_);
  const FolderLock lock(folder_);
  if (notAFile(why)) return Outcome::Refused;
  std::string stored;
  if (const Outcome read = readFile(stored, why); read != Outcome::Done) return read;
  why.clear();  // a note of the read (a file cut short) is the start's to say
  return replace(merge(stored), why);
}

}  // namespace vk
