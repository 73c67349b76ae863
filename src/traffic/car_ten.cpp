#include "traffic/car_ten.h"

#include "core/car_types.h"
#include "core/contact_hold.h"
#include "core/contact_kind.h"
#include "platform/game_object.h"

namespace vk::game {

TrafficCar& CarTen::car() { return s_.BasicModule.cars[static_cast<size_t>(carIndex_)]; }

void CarTen::onFirstFrame(Context&) { Comp_CarT = object().sprite(); }

void CarTen::perFrame(Context&) {
  const TrafficCar& c = car();
  switch (latch(s_.BasicModule.faza_Game == kRunPhase)) {
    case LatchChange::SwitchedOff:
      Comp_CarT->enabled = false;
      return;
    case LatchChange::SwitchedOn:
      if (isCarCode(c.tipCar)) Comp_CarT->sprite = shadows_[codeIndex(c.tipCar)];
      Comp_CarT->enabled = true;
      break;
    case LatchChange::None:
      break;
  }
  if (!sost_Object_Tek) return;
  // Follows the type of a respawned car.
  if (isCarCode(c.tipCar) && Comp_CarT->sprite != shadows_[codeIndex(c.tipCar)])
    Comp_CarT->sprite = shadows_[codeIndex(c.tipCar)];
  Transform& t = object().transform;
  t.rotation = c.ugolCar;
  t.x = c.xCar + 7.0f;
  t.y = c.yCar - 7.0f;
}

// A sensor sees nothing while contacts are held (core/contact_hold.h): a
// request raised then would brake the car after the pause or in the next run.
// Nor during the countdown, while the traffic holds its y and nothing can
// come near: in the run's first frame a shadow that steps before its car
// still stands where the car was before, and what it saw there would brake
// the car through the whole countdown.
void CarTen::onOverlap(Context&, GameObject& other, float) {
  const BasicModuleState& b = s_.BasicModule;
  if (contactsHeld(b) || b.timeStart != 0.0f) return;
  const Contact touched = contactOf(other);
  if (touched.kind == ContactKind::Sand) return;
  if (touched.kind == ContactKind::TrafficCar && touched.index == carIndex_) return;
  car().brakeCar = true;
}

}  // namespace vk::game
