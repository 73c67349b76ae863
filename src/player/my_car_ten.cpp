#include "player/my_car_ten.h"

#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

void MyCarTen::onFirstFrame(Context&) { Comp_MyCarT = object().sprite(); }

void MyCarTen::onSwitchedOn(Context&) {
  const int type = s_.BasicModule.tipCar;
  if (type >= 1 && type <= 4) Comp_MyCarT->sprite = shadows_[static_cast<size_t>(type - 1)];
  Comp_MyCarT->enabled = true;
}

void MyCarTen::follow() {
  const BasicModuleState& b = s_.BasicModule;
  Transform& t = object().transform;
  t.rotation = b.ugolPovorota;
  t.x = b.carX + 7.0f;
  t.y = -237.0f;
}

}  // namespace vk::game
