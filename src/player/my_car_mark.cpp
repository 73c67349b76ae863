#include "player/my_car_mark.h"

#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

void MyCarMark::onFirstFrame(Context&) { sprite_ = object().sprite(); }

void MyCarMark::perFrame(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  switch (latch(b.faza_Game == kRunPhase)) {
    case LatchChange::SwitchedOff:
      sprite_->enabled = false;
      break;
    case LatchChange::SwitchedOn:
      if (b.tipCar >= 1 && b.tipCar <= 4) sprite_->sprite = rings_[static_cast<size_t>(b.tipCar - 1)];
      sprite_->enabled = true;
      break;
    case LatchChange::None:
      break;
  }
  // Where the car is drawn (its own step may come later in the frame: then
  // the ring lags it by a frame, as the shadow does).
  Transform& t = object().transform;
  t.rotation = b.ugolPovorota;
  t.x = b.carX;
  t.y = -230.0f;
}

}  // namespace vk::game
