#pragma once

#include <sys/wait.h>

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

}  // namespace vk::test
