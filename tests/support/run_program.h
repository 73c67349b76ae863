#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vk::test {

struct ProgramResult {
  int status = -1;
  std::string out;
  std::string err;
};

inline std::string gameBinary() {
#ifdef VURMAKLINE_BINARY_PATH
  return VURMAKLINE_BINARY_PATH;
#else
  const char* b = std::getenv("VURMAKLINE_BINARY");
  return b ? b : "vurmakline";
#endif
}

inline std::string quoted(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Runs the game's program with these arguments and collects what it printed.
// With `killAfterSeconds`, a run that has not ended by then is killed and its
// status is timeout's 137, so a hang fails the test instead of stalling it.
inline ProgramResult runGame(const std::vector<std::string>& args, int killAfterSeconds = 0) {
  TempDir io;
  std::string cmd = quoted(gameBinary());
  if (killAfterSeconds > 0) cmd = "timeout -s KILL " + std::to_string(killAfterSeconds) + " " + cmd;
  for (const auto& a : args) cmd += " " + quoted(a);
  cmd += " >" + quoted(io.file("out")) + " 2>" + quoted(io.file("err")) + " </dev/null";
  const int raw = std::system(cmd.c_str());
  ProgramResult r;
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = readFile(io.file("out"));
  r.err = readFile(io.file("err"));
  return r;
}

// Starts the game's program itself, without a shell between, so that a
// signal sent to the returned process id reaches the game. Its input and
// output are /dev/null, its messages go to `errFile`. -1 when it cannot start.
inline pid_t startGame(const std::vector<std::string>& args, const std::string& errFile) {
  const std::string binary = gameBinary();
  std::vector<std::string> all = {binary};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid != 0) return pid;
  const int null = open("/dev/null", O_RDWR);
  const int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (null < 0 || err < 0) _exit(127);
  dup2(null, 0);
  dup2(null, 1);
  dup2(err, 2);
  execv(binary.c_str(), argv.data());
  _exit(127);
}

}  // namespace vk::test
