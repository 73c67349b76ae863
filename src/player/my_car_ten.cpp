/*
 * Places a follower from the shared heading and x, so it needs no pointer to the car.
 */
#include "player/my_car_ten.h"

#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

void CarFollower::onFirstFrame(Context&) { sprite_ = object().sprite(); }

void CarFollower::onSwitchedOn(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  // A type outside 1 ... 4 keeps the previous picture.
  if (b.tipCar >= 1 && b.tipCar <= 4) sprite_->sprite = byType_[static_cast<size_t>(b.tipCar - 1)];
  sprite_->enabled = true;
}

void CarFollower::follow() {
  const BasicModuleState& b = s_.BasicModule;
  Transform& t = object().transform;
  t.rotation = b.ugolPovorota;
  t.x = b.carX + offsetX_;
  // The -230 repeats kCarY in my_car.cpp; change both together.
  t.y = -230.0f + offsetY_;
}

}  // namespace vk::game
