#include "player/my_car_ten.h"

#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

void showForTheCar(const BasicModuleState& b, SpriteRenderer& sprite, const std::array<SpriteId, 4>& byType) {
  if (b.tipCar >= 1 && b.tipCar <= 4) sprite.sprite = byType[static_cast<size_t>(b.tipCar - 1)];
  sprite.enabled = true;
}

void followTheCar(const BasicModuleState& b, Transform& t, float offsetX, float offsetY) {
  t.rotation = b.ugolPovorota;
  t.x = b.carX + offsetX;
  t.y = -230.0f + offsetY;
}

void MyCarTen::onFirstFrame(Context&) { Comp_MyCarT = object().sprite(); }

void MyCarTen::onSwitchedOn(Context&) { showForTheCar(s_.BasicModule, *Comp_MyCarT, shadows_); }

void MyCarTen::follow() { followTheCar(s_.BasicModule, object().transform, 7.0f, -7.0f); }

}  // namespace vk::game
