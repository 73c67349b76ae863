#pragma once

namespace vk {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
};

// Position, depth, rotation (degrees about the view axis, counter-clockwise
// positive) and scale of a scene object, in world units.
struct Transform {
  float x = 0.0f;
  float y = 0.0f;
  float depth = 0.0f;  // larger is drawn later (nearer the viewer)
  float rotation = 0.0f;
  float scaleX = 1.0f;
  float scaleY = 1.0f;
};

// A pixel rectangle: x, y of the lower-left corner relative to an anchor, y up.
struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

// Whether the point lies in the rectangle, which holds its left and bottom
// edges but not its right and top ones: [x, x + w) by [y, y + h).
inline bool contains(const PixelRect& r, float x, float y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

}  // namespace vk
