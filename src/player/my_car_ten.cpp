#include "player/my_car_ten.h"

#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

void MyCarTen::onFirstFrame(Context&) { Comp_MyCarT = object().sprite(); }

void followTheCar(LatchChange change, const BasicModuleState& b, SpriteRenderer& sprite,
                  const std::array<SpriteId, 4>& byType, Transform& t, float offsetX, float offsetY) {
  switch (change) {
    case LatchChange::SwitchedOff:
      sprite.enabled = false;
      break;
    case LatchChange::SwitchedOn:
      if (b.tipCar >= 1 && b.tipCar <= 4) sprite.sprite = byType[static_cast<size_t>(b.tipCar - 1)];
      sprite.enabled = true;
      break;
    case LatchChange::None:
      break;
  }
  // In every phase, also while the stop dialog is open.
  t.rotation = b.ugolPovorota;
  t.x = b.carX + offsetX;
  t.y = -230.0f + offsetY;
}

void MyCarTen::perFrame(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  followTheCar(latch(b.faza_Game == kRunPhase), b, *Comp_MyCarT, shadows_, object().transform, 7.0f, -7.0f);
}

}  // namespace vk::game
