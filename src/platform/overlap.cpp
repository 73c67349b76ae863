/*
 * Turns a trigger box and its object's transform into a rotated rectangle in world space, then
 * tests two such rectangles on their four axes. The reach worked out at placement feeds the cheap
 * first rejection, so it must be worked out again if the axes or half sizes change.
 */
#include "platform/overlap.h"

#include <cmath>

namespace vk {
namespace {

float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }

// Half the box's shadow on a unit-length axis: half sizes 2 and 1, turned 90 degrees, give 1 along
// x.
float radiusAlong(const OrientedBox& b, Vec2 axis) {
  return b.half.x * std::fabs(dot(b.axisX, axis)) + b.half.y * std::fabs(dot(b.axisY, axis));
}

}  // namespace

OrientedBox placeBox(const TriggerBox& box, const Transform& t) {
  const float rad = t.rotation * 3.14159265358979f / 180.0f;
  const float c = std::cos(rad), s = std::sin(rad);
  OrientedBox o;
  o.axisX = {c, s};
  o.axisY = {-s, c};
  const float ox = box.offset.x * t.scaleX;
  const float oy = box.offset.y * t.scaleY;
  o.centre = {t.x + ox * c - oy * s, t.y + ox * s + oy * c};
  // A negative scale mirrors the offset, but a half size must stay positive.
  o.half = {std::fabs(box.size.x * t.scaleX) * 0.5f, std::fabs(box.size.y * t.scaleY) * 0.5f};
  o.reach = {radiusAlong(o, {1.0f, 0.0f}), radiusAlong(o, {0.0f, 1.0f})};
  return o;
}

bool overlaps(const OrientedBox& a, const OrientedBox& b) {
  const Vec2 d{b.centre.x - a.centre.x, b.centre.y - a.centre.y};
  if (std::fabs(d.x) >= a.reach.x + b.reach.x || std::fabs(d.y) >= a.reach.y + b.reach.y) return false;
  for (Vec2 axis : {a.axisX, a.axisY, b.axisX, b.axisY}) {
    const float distance = std::fabs(dot(d, axis));
    if (distance >= radiusAlong(a, axis) + radiusAlong(b, axis)) return false;
  }
  return true;
}

}  // namespace vk
