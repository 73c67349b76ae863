/*
 * Expands one seed into four words of state and steps them to give 32-bit numbers, which the two
 * range methods shape into integers and reals. A draw advances the shared state, so the order of
 * calls is part of what a seed reproduces.
 */
#include "platform/random.h"

namespace vk {
namespace {

std::uint64_t splitmix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

void Random::reseed(std::uint64_t seed) {
  for (auto& s : s_) s = splitmix(seed);
}

// xoshiro256**
std::uint32_t Random::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return static_cast<std::uint32_t>(result >> 32);
}

int Random::range(int lo, int hi) {
  // An empty range draws nothing and leaves the sequence where it was.
  if (hi <= lo) return lo;
  const std::uint32_t span = static_cast<std::uint32_t>(static_cast<std::int64_t>(hi) - lo);
  // Rejection keeps every value equally likely.
  const std::uint32_t limit = UINT32_MAX - UINT32_MAX % span;
  // For a span of 10 the limit is 4294967290, so the top six raw values are drawn again.
  std::uint32_t r;
  do {
    r = next();
  } while (r >= limit);
  return static_cast<int>(static_cast<std::int64_t>(lo) + r % span);
}

float Random::rangeClosed(float lo, float hi) {
  const double u = static_cast<double>(next()) / static_cast<double>(UINT32_MAX);
  return static_cast<float>(lo + (static_cast<double>(hi) - lo) * u);
}

}  // namespace vk
