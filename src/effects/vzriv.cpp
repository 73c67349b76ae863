#include "effects/vzriv.h"

#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {
namespace {

constexpr float kPictureTime = 0.07f;
constexpr float kExplosionY = -200.0f;

}  // namespace

void Vzriv::onFirstFrame(Context&) {
  Comp_Vzriv = object().sprite();
  Comp_Sound = object().sound();
}

bool Vzriv::wanted() const {
  const BasicModuleState& b = s_.BasicModule;
  return b.faza_Game == kRunPhase && b.isprCar == 0 && s_.Vzriv.frame_Vzriv <= 14;
}

void Vzriv::onSwitchedOn(Context&) {
  Comp_Vzriv->enabled = true;
  Comp_Vzriv->sprite = vzriv_[0];
}

void Vzriv::whileOn(Context& ctx) {
  // At most one picture a frame, so a long frame skips none; the time past
  // 0.07 s is dropped.
  zad_Frame += ctx.frameDelta();
  if (zad_Frame >= kPictureTime) {
    zad_Frame = 0.0f;
    advance();
  }
  object().transform.x = s_.BasicModule.carX;
  object().transform.y = kExplosionY;
}

void Vzriv::advance() {
  int& counter = s_.Vzriv.frame_Vzriv;
  ++counter;
  // A counter set from outside below 0 (by the scripted mode) counts up
  // without a picture of its own.
  if (counter >= 1 && counter < kPictures) Comp_Vzriv->sprite = vzriv_[static_cast<size_t>(counter)];
  if (counter == 1 && s_.BasicModule.soundOn == 1) Comp_Sound->playOneShot(Vzriv_, 1.0f);
}

}  // namespace vk::game
