#pragma once

#include "player/my_car_ten.h"

namespace vk::game {

// The light ring under the player's car, which traffic never has: the same
// models and colours drive on the road, and this tells the player's own car
// at a glance. Shown in the run phase with the ring of the chosen type,
// beneath the car and turned with it, in every frame.
class MyCarMark : public CarFollower {
 public:
  using Rings = ByType;
  MyCarMark(SharedState& shared, const Rings& rings) : CarFollower(shared, rings, 0.0f, 0.0f) {}
};

}  // namespace vk::game
