#pragma once

// A child process with mounts of its own: what it mounts (a tiny tmpfs that
// fills up, a folder made read-only) is seen by it and the programs it
// starts, and goes away with them.

#include <errno.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

namespace vk::test {

// The status of a child that could not have mounts of its own.
constexpr int kNoPrivateMounts = 77;

// Stops the child with kNoPrivateMounts, telling what failed and errno.
using Refuse = std::function<void(const std::string& what)>;

// Runs `body` in a child process in a private mount namespace and returns
// its status: what body returns, or kNoPrivateMounts with `why` set when the
// namespace cannot be had (that takes root, or CAP_SYS_ADMIN), or when body
// calls its Refuse, as after a mount that failed. `body` must not use the
// test framework's assertions: it runs in the child.
inline int inPrivateMounts(const std::function<int(const Refuse&)>& body, std::string& why) {
  int said[2];
  if (pipe(said) != 0) {
    why = std::string("pipe: ") + std::strerror(errno);
    return kNoPrivateMounts;
  }
  const pid_t child = fork();
  if (child < 0) {
    why = std::string("fork: ") + std::strerror(errno);
    return kNoPrivateMounts;
  }
  if (child == 0) {
    close(said[0]);
    const Refuse refuse = [&](const std::string& what) {
      const std::string m = what + ": " + std::strerror(errno);
      if (write(said[1], m.data(), m.size()) < 0) _exit(kNoPrivateMounts);
      _exit(kNoPrivateMounts);
    };
    if (unshare(CLONE_NEWNS) != 0) refuse("unshare(CLONE_NEWNS)");
    // Mounts made here stay here.
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) refuse("making / private");
    _exit(body(refuse));
  }
  close(said[1]);
  char buffer[256];
  for (ssize_t n; (n = read(said[0], buffer, sizeof buffer)) > 0;) why.append(buffer, static_cast<size_t>(n));
  close(said[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

}  // namespace vk::test
