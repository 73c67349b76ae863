#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
int openChecked(const std::string& path, std::uint64_t limit, std::string& error, struct stat& st) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot read " + path + " (" + std::strerror(errno) + ")";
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
  const int fd = openChecked(path, limit, error, st);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

bool readRegularFile(const std::string& path, std::uint64_t limit, std::string& data, std::string& error) {
  struct stat st {};
  const int fd = openChecked(path, limit, error, st);
  if (fd < 0) return false;
  data.clear();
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

}  // namespace vk
