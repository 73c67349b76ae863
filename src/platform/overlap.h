#pragma once

#include "platform/components.h"
#include "platform/geometry.h"

namespace vk {

// A trigger box placed in the world: centre, half sizes and its two axes.
struct OrientedBox {
  Vec2 centre;
  Vec2 half;
  Vec2 axisX{1.0f, 0.0f};
  Vec2 axisY{0.0f, 1.0f};
  Vec2 reach;  // half sizes of the upright rectangle around the box
};

OrientedBox placeBox(const TriggerBox& box, const Transform& t);

// The separating axis test; boxes that only touch do not overlap. Boxes whose
// upright surrounding rectangles are apart are rejected first, cheaply.
bool overlaps(const OrientedBox& a, const OrientedBox& b);

}  // namespace vk
