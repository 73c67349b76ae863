#pragma once

// One long drive of a scenario test: the game's seed and the screen's size.

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace vk::test {

struct Drive {
  std::uint64_t seed;
  int w;
  int h;
};

inline void PrintTo(const Drive& d, std::ostream* os) { *os << "seed " << d.seed << " at " << d.w << "x" << d.h; }

inline std::string driveName(const testing::TestParamInfo<Drive>& info) {
  return "Seed" + std::to_string(info.param.seed) + "_" + std::to_string(info.param.w) + "x" +
         std::to_string(info.param.h);
}

}  // namespace vk::test
