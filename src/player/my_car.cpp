#include "player/my_car.h"

#include "core/car_types.h"
#include "core/contact_hold.h"
#include "core/contact_kind.h"
#include "platform/context.h"
#include "platform/game_object.h"
#include "platform/random.h"

namespace vk::game {
namespace {

constexpr float kCarY = -230.0f;
constexpr float kRoadEdge = 180.0f;
constexpr float kHardHitSpeed = 600.0f;  // from here a traffic car costs 2 points

}  // namespace

void MyCar::onFirstFrame(Context&) {
  Comp_MyCar = object().sprite();
  Comp_Sound = object().sound();
  BoxCol_MyCar = object().box();
}

void MyCar::setUp() {
  const BasicModuleState& b = s_.BasicModule;
  if (!isCarCode(b.tipCar)) return;  // box, step and sprite stay as they were
  const CarType& type = kCarTypes[codeIndex(b.tipCar)];
  BoxCol_MyCar->size = type.boxSize;
  BoxCol_MyCar->offset = type.boxOffset;
  ugolOtbros = type.ugolOtbros;
  if (isCarCode(b.cvetCar)) Comp_MyCar->sprite = sprites_.body[codeIndex(b.tipCar)][codeIndex(b.cvetCar)];
}

void MyCar::perFrame(Context& ctx) {
  switch (latch(s_.BasicModule.faza_Game == kRunPhase)) {
    case LatchChange::SwitchedOff:
      Comp_MyCar->enabled = false;
      break;
    case LatchChange::SwitchedOn:
      setUp();
      Comp_MyCar->enabled = true;
      break;
    case LatchChange::None:
      break;
  }
  if (!sost_Object_Tek || s_.BasicModule.opros_Stop) return;
  move(ctx.frameDelta());
}

void MyCar::move(float dt) {
  BasicModuleState& b = s_.BasicModule;
  b.carX += dt * b.speedCar * (b.ugolPovorota / -60.0f);
  holdOnRoad(b.carX, b.ugolPovorota, kRoadEdge);

  Transform& t = object().transform;
  t.rotation = b.ugolPovorota;
  t.x = b.carX;
  t.y = kCarY;

  if (b.isprCar == 0 && s_.Vzriv.frame_Vzriv >= 3 && isCarCode(b.tipCar))
    Comp_MyCar->sprite = sprites_.wreck[codeIndex(b.tipCar)];
}

void MyCar::crashSound() {
  if (s_.BasicModule.soundOn == 1 && !Comp_Sound->isPlaying()) Comp_Sound->playOneShot(CarUdar, 1.0f);
}

void MyCar::knock(float heading) {
  BasicModuleState& b = s_.BasicModule;
  b.ugolPovorota += heading;
  b.isprCar -= 1;
  b.speedCar -= 20.0f;
  b.chuvUpr = 1.0f;
  crashSound();
}

void MyCar::trafficContact(const GameObject& touched, int car) {
  BasicModuleState& b = s_.BasicModule;
  // The reference of the same name is the touched object itself in a complete
  // scene; a scene without traffic cars has no reference.
  const GameObject* reference = Car_[static_cast<size_t>(car)];
  const float otherX = (reference ? *reference : touched).transform.x;
  // Nose away from the other car; level with it counts as standing left of it.
  b.ugolPovorota += b.carX <= otherX ? static_cast<float>(ugolOtbros) : static_cast<float>(-ugolOtbros);
  b.isprCar -= b.speedCar >= kHardHitSpeed ? 2 : 1;
  b.speedCar -= 20.0f;
  b.chuvUpr = 1.0f;
  crashSound();
}

// Runs in every physics step of an overlap, so a lasting contact applies its
// effect again; contacts are held outside a running run (core/contact_hold.h).
void MyCar::onOverlap(Context& ctx, GameObject& other, float stepDelta) {
  BasicModuleState& b = s_.BasicModule;
  if (contactsHeld(b)) return;
  const float d = static_cast<float>(ugolOtbros);
  const Contact touched = contactOf(other);
  switch (touched.kind) {
    case ContactKind::HouseLeft:
    case ContactKind::EmbankmentLeft:
      knock(-2.0f * d);  // nose to the right, away from the left roadside
      break;
    case ContactKind::HouseRight:
    case ContactKind::EmbankmentRight:
      knock(2.0f * d);
      break;
    case ContactKind::Pedestrian:
      b.ugolPovorota += ctx.random().range(0, 2) == 1 ? d : -d;
      b.speedCar -= 25.0f;
      b.chuvUpr = 10.0f;
      break;
    case ContactKind::Sand:
      b.speedCar -= 100.0f * stepDelta;
      b.chuvUpr = b.controlCar == 1 ? 40.0f : 25.0f;
      break;
    case ContactKind::TrafficCar:
      trafficContact(other, touched.index);
      break;
    case ContactKind::PlayerCar:
    case ContactKind::None:
      break;
  }
  if (b.isprCar < 0) b.isprCar = 0;
}

}  // namespace vk::game
