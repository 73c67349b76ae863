#include "player/my_car_mark.h"

#include "platform/context.h"
#include "platform/game_object.h"
#include "player/my_car_ten.h"

namespace vk::game {

void MyCarMark::onFirstFrame(Context&) { sprite_ = object().sprite(); }

// At the car's place: when the car's own step comes later in the frame, the
// ring lags it by a frame, as the shadow does.
void MyCarMark::perFrame(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  followTheCar(latch(b.faza_Game == kRunPhase), b, *sprite_, rings_, object().transform, 0.0f, 0.0f);
}

}  // namespace vk::game
