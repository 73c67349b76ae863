#include "player/my_car_ten.h"

#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

void MyCarTen::onFirstFrame(Context&) { Comp_MyCarT = object().sprite(); }

void MyCarTen::perFrame(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  switch (latch(b.faza_Game == kRunPhase)) {
    case LatchChange::SwitchedOff:
      Comp_MyCarT->enabled = false;
      break;
    case LatchChange::SwitchedOn:
      if (b.tipCar >= 1 && b.tipCar <= 4) Comp_MyCarT->sprite = shadows_[static_cast<size_t>(b.tipCar - 1)];
      Comp_MyCarT->enabled = true;
      break;
    case LatchChange::None:
      break;
  }
  // In every phase, also while the stop dialog is open.
  Transform& t = object().transform;
  t.rotation = b.ugolPovorota;
  t.x = b.carX + 7.0f;
  t.y = -237.0f;
}

}  // namespace vk::game
