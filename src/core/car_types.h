#pragma once

#include <array>
#include <cstddef>

#include "platform/geometry.h"

namespace vk::game {

// What a car type 1 ... 4 (sedan, SUV, lorry, bus) gives every car of that
// type, the player's and the traffic's: its trigger box in the car object's
// own units and its deflection step in degrees.
struct CarType {
  Vec2 boxSize;
  Vec2 boxOffset;
  int ugolOtbros;
};

constexpr std::array<CarType, 4> kCarTypes{{
    {{0.3f, 0.7f}, {0.0f, 0.17f}, 8},
    {{0.3f, 0.7f}, {0.0f, 0.18f}, 6},
    {{0.32f, 0.85f}, {0.0f, 0.28f}, 4},
    {{0.38f, 1.12f}, {0.0f, 0.3f}, 3},
}};

// Car types and colours are both 1 ... 4.
constexpr bool isCarCode(int code) { return code >= 1 && code <= 4; }
constexpr std::size_t codeIndex(int code) { return static_cast<std::size_t>(code - 1); }

// After a car's sideways drift: x is held between -edge and edge, a car
// pushed against an edge straightening up, and the heading within 45
// degrees either way. The clamp of the heading comes after the drift, so a
// drift may use a heading a contact pushed beyond 45.
inline void holdOnRoad(float& x, float& heading, float edge) {
  constexpr float kMaxHeading = 45.0f;
  if (x < -edge) {
    x = -edge;
    heading = 0.0f;
  }
  if (x > edge) {
    x = edge;
    heading = 0.0f;
  }
  if (heading > kMaxHeading) heading = kMaxHeading;
  if (heading < -kMaxHeading) heading = -kMaxHeading;
}

// The body sprites by car type (rows) and colour (columns).
template <class Id>
using ByTypeAndColour = std::array<std::array<Id, 4>, 4>;

}  // namespace vk::game
