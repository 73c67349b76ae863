#include "player/control.h"

#include <cmath>

#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {
namespace {

constexpr float kWheelY = -400.0f;
constexpr float kArrowsY = -350.0f;
constexpr float kArrowCap = 40.0f;
constexpr float kCentring = 50.0f;  // degrees per second back to straight ahead
constexpr float kSkidCut = 0.1f;    // seconds of still frames that end a skid

}  // namespace

void Control::onFirstFrame(Context&) {
  Comp_Control = object().sprite();
  Comp_Sound = object().sound();
}

void Control::onSwitchedOn(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  Transform& t = object().transform;
  ugolPovorotaCel = 0.0f;
  Comp_Control->enabled = true;
  Comp_Control->sprite = b.controlCar == 1 ? Rul : Strelki;
  t.rotation = 0.0f;
  t.y = b.controlCar == 1 ? kWheelY : kArrowsY;
}

void Control::whileOn(Context& ctx) {
  const BasicModuleState& b = s_.BasicModule;
  // The wheel shows the target also while the car stands or the dialog is open.
  if (b.controlCar == 1) object().transform.rotation = ugolPovorotaCel;

  if (!(b.speedCar > 0.0f) || b.opros_Stop) return;
  const float dt = ctx.frameDelta();
  steer(ctx, dt);
  skidSound(dt);
}

void Control::steer(const Context& ctx, float dt) {
  BasicModuleState& b = s_.BasicModule;
  float& ugol = b.ugolPovorota;
  oldUgol = ugol;
  const InputState& in = ctx.input();

  if (!in.pointerHeld) {
    if (ugol > 0.0f) {
      ugol = std::fmax(ugol - kCentring * dt, 0.0f);
      ugolPovorotaCel = ugol;
    }
    if (ugol < 0.0f) {
      ugol = std::fmin(ugol + kCentring * dt, 0.0f);
      ugolPovorotaCel = ugol;
    }
    oldUgol = ugol;  // self-centring never counts as a skid
    return;
  }

  const float w = screen_.screenW;
  const float h = screen_.screenH;
  const float x = in.pointerX;
  if (!kZone.containsY(in.pointerY, h)) return;  // outside the zone the heading is held

  if (b.controlCar == 1) {
    ugolPovorotaCel = (w * 0.5f - x) * (100.0f / w);
    if (ugol < ugolPovorotaCel) {
      ugol += b.chuvUpr * dt;
      if (ugol > ugolPovorotaCel) ugol = ugolPovorotaCel;
    }
    if (ugol > ugolPovorotaCel) {
      ugol -= b.chuvUpr * dt;
      if (ugol < ugolPovorotaCel) ugol = ugolPovorotaCel;
    }
  } else if (b.controlCar == 2) {
    // The turn speeds up with the heading; one frame may pass the cap, the
    // next one in the same zone sets it back.
    if (kLeftArrow.containsX(x, w)) {
      if (ugol >= kArrowCap)
        ugol = kArrowCap;
      else
        ugol += (b.chuvUpr + std::fabs(ugol)) * dt;
    }
    if (kRightArrow.containsX(x, w)) {
      if (ugol <= -kArrowCap)
        ugol = -kArrowCap;
      else
        ugol -= (b.chuvUpr + std::fabs(ugol)) * dt;
    }
  }
}

void Control::skidSound(float dt) {
  const BasicModuleState& b = s_.BasicModule;
  newUgol = b.ugolPovorota;
  // A change per frame, so the threshold depends on the frame rate.
  const float threshold = b.controlCar == 1 ? 1.326f : 1.0f;
  if (std::fabs(newUgol - oldUgol) > threshold) {
    startSound = true;
    zadSkrip = kSkidCut;
  }
  if (b.soundOn == 1 && startSound && !zvukOn && !Comp_Sound->isPlaying()) {
    Comp_Sound->playOneShot(CarSkrip, 1.0f);
    startSound = false;
    zvukOn = true;
  }
  if (newUgol != oldUgol) return;
  if (zadSkrip < 0.0f) return;
  zadSkrip -= dt;
  if (zadSkrip > 0.0f) return;
  zadSkrip = 0.0f;
  startSound = false;
  zvukOn = false;
  Comp_Sound->stop();
}

}  // namespace vk::game
