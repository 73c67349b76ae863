#pragma once

#include "platform/saturate.h"

namespace vk::game {

// A pointer region: an open rectangle in fractions of the screen's width and
// height from the bottom-left corner. The fractions are kept in hundredths
// and compared in exact arithmetic, so a pointer exactly on a bound is
// outside at every screen size (0.15 x 800 in float is 120.0000076, which
// would let 120 in).
class ScreenRegion {
 public:
  constexpr ScreenRegion(double x0, double x1, double y0, double y1)
      : x0_(hundredths(x0)), x1_(hundredths(x1)), y0_(hundredths(y0)), y1_(hundredths(y1)) {}

  bool contains(float x, float y, float width, float height) const {
    return strictlyBetween(x, x0_, x1_, width) && strictlyBetween(y, y0_, y1_, height);
  }
  bool containsX(float x, float width) const { return strictlyBetween(x, x0_, x1_, width); }
  bool containsY(float y, float height) const { return strictlyBetween(y, y0_, y1_, height); }

  // Whether v lies strictly above `fraction` of `length`, compared as the
  // regions' bounds are.
  static bool above(float v, double fraction, float length) {
    return static_cast<double>(v) * 100.0 > hundredths(fraction) * static_cast<double>(length);
  }

  // The bounds in hundredths of the width (x) and height (y).
  constexpr int x0() const { return x0_; }
  constexpr int x1() const { return x1_; }
  constexpr int y0() const { return y0_; }
  constexpr int y1() const { return y1_; }

 private:
  static constexpr int hundredths(double f) { return saturatingCast(f * 100.0 + (f < 0 ? -0.5 : 0.5)); }
  // A float times 100 and a whole screen length times a whole number are
  // exact in double.
  static bool strictlyBetween(float v, int lo, int hi, float length) {
    const double scaled = static_cast<double>(v) * 100.0;
    const double len = static_cast<double>(length);
    return scaled > lo * len && scaled < hi * len;
  }

  int x0_, x1_, y0_, y1_;
};

}  // namespace vk::game
