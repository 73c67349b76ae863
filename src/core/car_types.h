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

// The body sprites by car type (rows) and colour (columns).
template <class Id>
using ByTypeAndColour = std::array<std::array<Id, 4>, 4>;

}  // namespace vk::game
