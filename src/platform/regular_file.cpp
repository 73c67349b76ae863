/*
 * Opens, reads and replaces files through POSIX descriptors, holding reads to regular files and a
 * size bound. One helper opens first and then examines the descriptor, not the path, so what was
 * checked is what gets read. Reading applies the bound again to the bytes that arrive. Replacing
 * fills a uniquely named neighbour and renames it into place.
 */
#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace vk {
namespace {

std::string sizeText(std::uint64_t bytes) {
  return bytes % (1u << 20) == 0 ? std::to_string(bytes >> 20) + " MiB" : std::to_string(bytes) + " bytes";
}

// An open descriptor of `path` once it is known to be a regular file within
// the bound, else -1 with `error` set. O_NONBLOCK keeps the open of a FIFO
// from waiting for a writer.
int openChecked(const std::string& path, std::uint64_t limit, Links links, std::string& error, struct stat& st) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | (links == Links::Refuse ? O_NOFOLLOW : 0));
  if (fd < 0) {
    // O_NOFOLLOW makes a link in the last part of the path fail with ELOOP; links among the
    // folders before it are still followed.
    error = errno == ELOOP && links == Links::Refuse ? path + " is a symbolic link, not a regular file"
                                                     : "cannot read " + path + " (" + std::strerror(errno) + ")";
    return -1;
  }
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = path + " is not a regular file";
    return -1;
  }
  if (static_cast<std::uint64_t>(st.st_size) > limit) {
    ::close(fd);
    error = path + " is larger than " + sizeText(limit);
    return -1;
  }
  return fd;
}

}  // namespace

bool isRegularFileWithin(const std::string& path, std::uint64_t limit, std::string& error) {
  struct stat st {};
  const int fd = openChecked(path, limit, Links::Follow, error, st);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

int openRegularFile(const std::string& path, std::uint64_t limit, Links links, std::uint64_t& size,
                    std::string& error) {
  struct stat st {};
  const int fd = openChecked(path, limit, links, error, st);
  size = fd < 0 ? 0 : static_cast<std::uint64_t>(st.st_size);
  return fd;
}

bool readRegularFile(const std::string& path, std::uint64_t limit, std::string& data, std::string& error,
                     Links links) {
  struct stat st {};
  const int fd = openChecked(path, limit, links, error, st);
  if (fd < 0) return false;
  // A failed open leaves the caller's data as it was; a failure further down may leave part of the
  // file in it.
  data.clear();
  // The size only guides the allocation; the loop reads until the end of the file, whatever its
  // length has become.
  data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 || data.size() + static_cast<size_t>(n) > limit) {
      // A file that grew past the bound while it was read is refused too.
      error = n < 0 ? "cannot read " + path + " (" + std::strerror(errno) + ")" : path + " is larger than " + sizeText(limit);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return true;
}

bool writeAll(int fd, const void* data, size_t size) {
  const char* p = static_cast<const char*>(data);
  // A write may take fewer bytes than offered, so the rest is offered again from where it stopped.
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool readAll(int fd, void* data, size_t size) {
  char* p = static_cast<char*>(data);
  while (size > 0) {
    const ssize_t n = ::read(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool replaceFile(const std::string& path, const std::string& partialSuffix, const std::function<bool(int fd)>& fill) {
  // Shared by all threads of the process: with the process id it keeps partial names apart. A name
  // that already exists costs one of the 16 attempts.
  static std::atomic<std::uint64_t> made{0};
  std::string partial;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 16; ++attempt) {
    partial = path + "." + std::to_string(::getpid()) + "-" + std::to_string(made++) + partialSuffix;
    fd = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) return false;
  }
  if (fd < 0) return false;
  bool ok = fill(fd);
  // The close stands first so that it runs even when the fill failed, and its own error also stops
  // the rename.
  ok = ::close(fd) == 0 && ok;
  // The partial file lies in the same folder, so the rename replaces the path in one step.
  ok = ok && ::rename(partial.c_str(), path.c_str()) == 0;
  if (!ok) ::unlink(partial.c_str());
  return ok;
}

}  // namespace vk
