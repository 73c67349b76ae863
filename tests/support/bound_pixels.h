#pragma once

#include <array>
#include <cmath>

namespace vk::test {

// The pointer position, in pixels, of a region's bound at `hundredths` of a
// screen `length`: exactly on the bound where it falls on a float, otherwise
// the nearest float just outside the region (below a lower bound, above an
// upper one). Computed in exact arithmetic: a float times 100 and a whole
// length times a whole number are exact in double.
inline float boundPixel(int hundredths, int length, bool lowerBound) {
  const double bound = static_cast<double>(hundredths) * length;
  float v = static_cast<float>(bound / 100.0);
  if (lowerBound)
    while (static_cast<double>(v) * 100.0 > bound) v = std::nextafter(v, -INFINITY);
  else
    while (static_cast<double>(v) * 100.0 < bound) v = std::nextafter(v, INFINITY);
  return v;
}

// Both bounds of one axis of a region, in hundredths of the screen.
struct Span {
  int lo, hi;
  float centre(int length) const { return static_cast<float>((lo + hi) * length) / 200.0f; }
};

// The five points that tell whether a region's bounds are strict: its centre,
// and on each of its four bounds the point on the bound and the point one
// pixel inside it, the other coordinate at the centre.
struct BoundPoint {
  const char* where;
  float x, y;
  bool inside;
};

inline std::array<BoundPoint, 9> boundPoints(Span x, Span y, int width, int height) {
  const float cx = x.centre(width), cy = y.centre(height);
  const float left = boundPixel(x.lo, width, true), right = boundPixel(x.hi, width, false);
  const float bottom = boundPixel(y.lo, height, true), top = boundPixel(y.hi, height, false);
  return {{{"centre", cx, cy, true},
           {"on the left bound", left, cy, false},
           {"a pixel inside the left bound", left + 1.0f, cy, true},
           {"on the right bound", right, cy, false},
           {"a pixel inside the right bound", right - 1.0f, cy, true},
           {"on the lower bound", cx, bottom, false},
           {"a pixel inside the lower bound", cx, bottom + 1.0f, true},
           {"on the upper bound", cx, top, false},
           {"a pixel inside the upper bound", cx, top - 1.0f, true}}};
}

}  // namespace vk::test
