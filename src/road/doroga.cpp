#include "road/doroga.h"

#include <cmath>

#include "platform/saturate.h"
#include "platform/context.h"
#include "platform/game_object.h"
#include "platform/random.h"

namespace vk::game {
namespace {

constexpr float kSegmentLength = 800.0f;
constexpr float kStartSpeed = 300.0f;  // reached one second after the countdown
constexpr float kTopSpeed = 800.0f;
constexpr float kCruiseGain = 7.0f;  // per second, from 300 up to 800
constexpr float kBraking = 300.0f;   // per second, during the countdown and after a wreck

bool isKind(int kind) { return kind >= 1 && kind <= 4; }
size_t at(int kind) { return static_cast<size_t>(kind - 1); }

}  // namespace

void Doroga::onFirstFrame(Context&) {
  for (size_t k = 0; k < 4; ++k) {
    Comp_Slot1[k] = Slot1[k]->sprite();
    Comp_Slot2[k] = Slot2[k]->sprite();
  }
}

void Doroga::showKinds() {
  const DorogaState& d = s_.Doroga;
  for (int kind = 1; kind <= 4; ++kind) {
    Comp_Slot1[at(kind)]->enabled = kind == d.Element_D1;
    Comp_Slot2[at(kind)]->enabled = kind == d.Element_D2;
  }
}

// Every run starts on two asphalt segments, the lower one filling the screen.
void Doroga::onSwitchedOn(Context&) {
  DorogaState& d = s_.Doroga;
  d.Element_D1 = kAsphalt;
  d.Element_D2 = kAsphalt;
  d.Element_D1Y = 0.0f;
  d.Element_D2Y = kSegmentLength;
  showKinds();
}

void Doroga::onSwitchedOff(Context&) {
  for (size_t k = 0; k < 4; ++k) Comp_Slot1[k]->enabled = Comp_Slot2[k]->enabled = false;
}

void Doroga::whileOn(Context& ctx) {
  BasicModuleState& b = s_.BasicModule;
  if (b.opros_Stop) return;
  DorogaState& d = s_.Doroga;
  const float dt = ctx.frameDelta();
  applySpeedLaw(dt);

  d.Element_D1Y -= b.speedCar * dt;
  d.Element_D2Y = d.Element_D1Y + kSegmentLength;

  // The fraction is dropped every frame, so a frame covering less than one
  // unit adds nothing.
  // A distance beyond an int's range stays at its limit.
  b.proDistance = saturatingCast(static_cast<double>(b.proDistance) + static_cast<double>(b.speedCar) * dt);

  if (d.Element_D1Y <= -kSegmentLength) wrap(ctx);

  // A kind set from outside the four (by the scripted mode) places nothing.
  if (isKind(d.Element_D2)) Slot2[at(d.Element_D2)]->transform.y = d.Element_D2Y;
  if (isKind(d.Element_D1)) Slot1[at(d.Element_D1)]->transform.y = d.Element_D1Y;
}

void Doroga::applySpeedLaw(float dt) {
  BasicModuleState& b = s_.BasicModule;
  if (b.timeStart != 0.0f || b.isprCar <= 0) {
    // Braking stops at exactly 0: a speed below it would run the road
    // backwards for a frame and take a unit off the distance driven.
    b.speedCar = b.speedCar > 0.0f ? std::fmax(b.speedCar - kBraking * dt, 0.0f) : 0.0f;
    return;
  }
  if (b.speedCar < kStartSpeed) b.speedCar += kStartSpeed * dt;
  if (b.speedCar >= kStartSpeed && b.speedCar < kTopSpeed) b.speedCar += kCruiseGain * dt;
  if (b.speedCar > kTopSpeed) b.speedCar = kTopSpeed;
}

void Doroga::wrap(Context& ctx) {
  DorogaState& d = s_.Doroga;
  // The overshoot below the screen is carried over, so the road stays seamless.
  d.Element_D1Y = d.Element_D2Y;
  d.Element_D2Y = d.Element_D1Y + kSegmentLength;
  d.Element_D1 = d.Element_D2;

  switch (d.Element_D1) {
    case kAsphalt:
      Sl_Chislo = ctx.random().range(1, 14);
      d.Element_D2 = Sl_Chislo == 1 ? kAsphaltToGravel : kAsphalt;
      if (d.Element_D2 == kAsphalt) s_.Perehod.newGenerate = true;
      break;
    case kGravel:
      Sl_Chislo = ctx.random().range(1, 8);
      d.Element_D2 = Sl_Chislo == 1 ? kGravelToAsphalt : kGravel;
      if (d.Element_D2 == kGravel) s_.Pesok.newGenerate = true;
      break;
    case kAsphaltToGravel:
      d.Element_D2 = kGravel;
      s_.Pesok.newGenerate = true;
      break;
    case kGravelToAsphalt:
      d.Element_D2 = kAsphalt;
      break;
    default:
      break;
  }
  showKinds();
}

}  // namespace vk::game
