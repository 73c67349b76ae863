#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "app/state_dump.h"

namespace vk::test {

// The dumps a run printed, one JSON object a line (blank lines skipped).
inline std::vector<app::Json> dumpLines(const std::string& out) {
  std::vector<app::Json> all;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) all.push_back(app::Json::parse(line));
  return all;
}

}  // namespace vk::test
