#pragma once

#include <limits>
#include <type_traits>

namespace vk {

// A float or double as a whole number of type Int, the fraction cut off as
// static_cast does, but a value beyond Int's range gives Int's nearest limit
// and NaN gives 0. Every float that becomes an int in the game goes through
// here: a plain cast of an out-of-range float is undefined behaviour, and a
// field set from outside (or a speed gone wild) may hold any float.
//
// Depends on the standard library only, so the platform layer uses it too.
template <class Int = int>
constexpr Int saturatingCast(double v) {
  static_assert(std::is_integral_v<Int>, "saturatingCast gives a whole number");
  using Limits = std::numeric_limits<Int>;
  // Both limits are powers of two, or one less; as doubles they are exact or
  // round up to the next power of two, so `v >= high` catches every value
  // that would not fit.
  constexpr double low = static_cast<double>(Limits::min());
  constexpr double high = static_cast<double>(Limits::max());
  if (!(v == v)) return 0;  // NaN
  if (v <= low) return Limits::min();
  if (v >= high) return Limits::max();
  return static_cast<Int>(v);
}

}  // namespace vk
