/*
 * Checks where placeBox puts an oriented box and whether overlaps finds two of them crossing.
 * boxAt builds its boxes through placeBox, so the overlap cases depend on placement too, while the
 * last test pins the placement numbers directly.
 */
#include "platform/overlap.h"

#include <gtest/gtest.h>

namespace vk {
namespace {

OrientedBox boxAt(float x, float y, float w, float h, float rotation) {
  TriggerBox b;
  b.size = {w, h};
  Transform t;
  t.x = x;
  t.y = y;
  t.rotation = rotation;
  return placeBox(b, t);
}

TEST(Overlap, RotatedBoxesUseTheSeparatingAxisNotTheirBoundingRectangles) {
  // Two thin boxes turned 45 degrees, side by side: their bounding
  // rectangles overlap, the boxes themselves do not.
  const OrientedBox a = boxAt(0, 0, 10, 100, 45);
  const OrientedBox b = boxAt(30, 30, 10, 100, 45);
  // The centres lie 42.4 apart along the boxes' short axis, where the half widths reach only 5 +
  // 5, so that axis separates them.
  EXPECT_FALSE(overlaps(a, b));
  // Turned the other way they cross.
  const OrientedBox c = boxAt(30, 30, 10, 100, -45);
  EXPECT_TRUE(overlaps(a, c));
}

TEST(Overlap, CasesAlongTheAxes) {
  struct Case {
    const char* what;
    OrientedBox a, b;
    bool expected;
  };
  // Along x the square reaches 5 and the diamond 7.07, so centres 11 apart can meet and 13 apart
  // cannot.
  const Case cases[] = {
      {"same place", boxAt(0, 0, 10, 10, 0), boxAt(0, 0, 10, 10, 0), true},
      {"apart", boxAt(0, 0, 10, 10, 0), boxAt(20, 0, 10, 10, 0), false},
      {"touching edges do not overlap", boxAt(0, 0, 10, 10, 0), boxAt(10, 0, 10, 10, 0), false},
      {"just inside", boxAt(0, 0, 10, 10, 0), boxAt(9.9f, 0, 10, 10, 0), true},
      {"one inside the other", boxAt(0, 0, 100, 100, 0), boxAt(5, 5, 2, 2, 30), true},
      {"corner of a diamond misses", boxAt(0, 0, 10, 10, 0), boxAt(13, 13, 10, 10, 45), false},
      {"corner of a diamond reaches", boxAt(0, 0, 10, 10, 0), boxAt(11, 0, 10, 10, 45), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(overlaps(c.a, c.b), c.expected) << c.what;
    EXPECT_EQ(overlaps(c.b, c.a), c.expected) << c.what << " (swapped)";
  }
}

TEST(Overlap, OffsetTurnsAndScalesWithTheObject) {
  TriggerBox b;
  b.size = {0.3f, 0.7f};
  b.offset = {0.0f, 0.2f};
  Transform t;
  t.x = 10;
  t.y = 20;
  t.scaleX = t.scaleY = 100;
  t.rotation = 90;  // nose to the left: the offset ahead now points to -x
  const OrientedBox o = placeBox(b, t);
  EXPECT_NEAR(o.centre.x, 10 - 20, 1e-3);
  EXPECT_NEAR(o.centre.y, 20, 1e-3);
  // Half sizes stay in the box's own axes, 0.3 * 100 / 2 and 0.7 * 100 / 2, so the quarter turn
  // does not exchange them.
  EXPECT_NEAR(o.half.x, 15, 1e-3);
  EXPECT_NEAR(o.half.y, 35, 1e-3);
}

}  // namespace
}  // namespace vk
