#pragma once

#include <array>

#include "core/shared_state.h"

namespace vk::game {

// What tells the twelve traffic cars Car_1_1 ... Car_4_3 apart; everything
// else of their behaviour is the same for all of them.
struct TrafficMember {
  int group;     // lane group 1 ... 4, left to right
  float startY;  // where a run puts the car
  float startX;
  // The respawn x is drawn from [respawnFrom, respawnTo) and negated for the
  // two left-hand groups.
  int respawnFrom;
  int respawnTo;
  bool respawnNegated;
  std::array<int, 2> mates;  // the group mates whose y gates the respawn
};

// By index 0 ... 11 (trafficIndex); base speeds are the shared state's.
extern const std::array<TrafficMember, kTrafficCars> kTrafficMembers;

}  // namespace vk::game
