#include "player/arrow_light.h"

#include "platform/context.h"
#include "platform/game_object.h"
#include "player/control.h"

namespace vk::game {

void ArrowLight::onFirstFrame(Context&) {
  light_ = object().sprite();
  light_->enabled = false;
}

void ArrowLight::perFrame(Context& ctx) {
  const BasicModuleState& b = s_.BasicModule;
  const InputState& in = ctx.input();
  const float w = screen_.screenW, h = screen_.screenH;
  // As Control steers: in a run by the arrows, while the car moves and no
  // dialog is open, with the pointer held in the steering zone.
  const bool steering = b.faza_Game == kRunPhase && b.controlCar == 2 && b.speedCar > 0.0f && !b.opros_Stop &&
                        in.pointerHeld && Control::kZone.containsY(in.pointerY, h);
  const bool left = steering && Control::kLeftArrow.containsX(in.pointerX, w);
  const bool right = steering && Control::kRightArrow.containsX(in.pointerX, w);
  light_->enabled = left || right;
  if (left || right) light_->sprite = left ? left_ : right_;
}

}  // namespace vk::game
