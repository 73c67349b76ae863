#pragma once

#include <cstdint>

namespace vk {

// The game's random numbers: integers from a half-open range and reals from a
// closed one. The generator is our own, so a seed gives the same numbers on
// every platform and standard library.
class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { reseed(seed); }
  void reseed(std::uint64_t seed);

  // A whole number from lo up to but not including hi; lo when hi <= lo.
  int range(int lo, int hi);
  // A real number from lo to hi, both included.
  float rangeClosed(float lo, float hi);

  std::uint32_t next();

 private:
  std::uint64_t s_[4]{};
};

}  // namespace vk
