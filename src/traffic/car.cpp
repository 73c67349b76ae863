#include "traffic/car.h"

#include "core/contact_hold.h"
#include "core/contact_kind.h"
#include "platform/context.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "traffic/traffic_members.h"

namespace vk::game {
namespace {

constexpr float kHoldAbove = 1000.0f;  // a car above this is put back to 900
constexpr float kHoldAt = 900.0f;
constexpr float kRespawnBelow = -500.0f;
constexpr float kMatesClear = 200.0f;  // both mates must be below this for a respawn
constexpr float kBraking = 250.0f;
constexpr float kSettling = 50.0f;  // back to the base speed, per second
constexpr float kRoadEdge = 350.0f;
constexpr float kRoadside = 180.0f;  // houses and embankments turn a car outwards beyond it
constexpr float kKnockSpeed = 20.0f;
constexpr float kApartSpeed = 100.0f;
constexpr float kSlowest = -100.0f;
constexpr float kCrashVolume = 0.2f;

}  // namespace

Car::Car(SharedState& shared, int index, ClipId carUdar, const ByTypeAndColour<SpriteId>& sprites, const Refs& refs)
    : LatchedScript(shared, true), index_(index), member_(kTrafficMembers[static_cast<size_t>(index)]),
      CarUdar(carUdar), sprites_(sprites), refs_(refs) {}

TrafficCar& Car::self() { return s_.BasicModule.cars[static_cast<size_t>(index_)]; }

void Car::onFirstFrame(Context&) {
  Comp_Sound = object().sound();
  Comp_Car = object().sprite();
  BoxCol_Car = object().box();
}

void Car::NewAvto() {
  TrafficCar& c = self();
  if (!isCarCode(c.tipCar)) return;
  const CarType& type = kCarTypes[codeIndex(c.tipCar)];
  BoxCol_Car->size = type.boxSize;
  BoxCol_Car->offset = type.boxOffset;
  ugolOtbros = type.ugolOtbros;
  if (isCarCode(c.cvetCar)) Comp_Car->sprite = sprites_[codeIndex(c.tipCar)][codeIndex(c.cvetCar)];
}

void Car::newLook(Context& ctx) {
  TrafficCar& c = self();
  c.tipCar = ctx.random().range(1, 5);
  c.cvetCar = ctx.random().range(1, 5);
  NewAvto();
}

void Car::perFrame(Context& ctx) {
  TrafficCar& c = self();
  switch (latch(s_.BasicModule.faza_Game == kRunPhase)) {
    case LatchChange::SwitchedOff:
      Comp_Car->enabled = false;
      return;
    case LatchChange::SwitchedOn:
      // A braking request left from the last run stays.
      newLook(ctx);
      Comp_Car->enabled = true;
      c.yCar = member_.startY;
      c.xCar = member_.startX;
      c.ugolCar = 0.0f;
      c.speedCar = c.bazSpCar;
      break;
    case LatchChange::None:
      break;
  }
  const BasicModuleState& b = s_.BasicModule;
  if (!sost_Object_Tek || b.opros_Stop) return;
  const float dt = ctx.frameDelta();

  if (b.timeStart == 0.0f) c.yCar -= (b.speedCar - c.speedCar) * dt;
  if (c.yCar > kHoldAbove) c.yCar = kHoldAt;
  if (c.yCar <= kRespawnBelow) respawn(ctx);
  regulateSpeed(dt);

  // Drift by the heading; a negative speed reverses it.
  c.xCar += dt * (c.speedCar * (c.ugolCar / -60.0f));
  holdOnRoad(c.xCar, c.ugolCar, kRoadEdge);

  Transform& t = object().transform;
  t.rotation = c.ugolCar;
  t.x = c.xCar;
  t.y = c.yCar;
}

void Car::respawn(Context& ctx) {
  const auto& cars = s_.BasicModule.cars;
  for (int mate : member_.mates)
    if (!(cars[static_cast<size_t>(mate)].yCar < kMatesClear)) return;  // wait below the screen
  TrafficCar& c = self();
  newLook(ctx);
  c.yCar = 500.0f + static_cast<float>(ctx.random().range(1, 200));
  const int x = ctx.random().range(member_.respawnFrom, member_.respawnTo);
  c.xCar = static_cast<float>(member_.respawnNegated ? -x : x);
  c.ugolCar = 0.0f;
  c.speedCar = c.bazSpCar;
  c.brakeCar = false;
}

void Car::regulateSpeed(float dt) {
  TrafficCar& c = self();
  if (c.brakeCar) {
    if (c.speedCar <= 0.0f)
      c.brakeCar = false;
    else
      c.speedCar += -kBraking * dt;
    return;
  }
  // Both tests in one frame: a car just above its base speed may settle up
  // to one frame's step above it.
  if (c.speedCar > c.bazSpCar) c.speedCar += -kSettling * dt;
  if (c.speedCar < c.bazSpCar) c.speedCar += kSettling * dt;
}

void Car::steerApart(const GameObject& other, float otherSpeed) {
  TrafficCar& c = self();
  const float step = static_cast<float>(ugolOtbros);
  // Level with the other counts as standing left of it, and as the lower one.
  c.ugolCar += c.xCar <= other.transform.x ? step : -step;
  c.speedCar = c.yCar <= other.transform.y ? otherSpeed - kApartSpeed : otherSpeed + kApartSpeed;
}

void Car::crashSound() {
  const BasicModuleState& b = s_.BasicModule;
  if (b.soundOn == 1 && b.isprCar > 0 && !Comp_Sound->isPlaying()) Comp_Sound->playOneShot(CarUdar, kCrashVolume);
}

// Runs in every physics step of an overlap, so a lasting contact applies its
// effect again; contacts are held outside a running run (core/contact_hold.h).
void Car::onOverlap(Context&, GameObject& other, float) {
  if (contactsHeld(s_.BasicModule)) return;
  TrafficCar& c = self();
  const float outwards = 2.0f * static_cast<float>(ugolOtbros);
  const Contact touched = contactOf(other);
  switch (touched.kind) {
    case ContactKind::HouseLeft:
    case ContactKind::EmbankmentLeft:
      c.ugolCar += c.xCar <= -kRoadside ? outwards : -outwards;
      c.speedCar -= kKnockSpeed;
      break;
    case ContactKind::HouseRight:
    case ContactKind::EmbankmentRight:
      c.ugolCar += c.xCar >= kRoadside ? -outwards : outwards;
      c.speedCar -= kKnockSpeed;
      break;
    case ContactKind::Pedestrian:
      c.speedCar -= kKnockSpeed;
      break;
    case ContactKind::PlayerCar:
      // The position is the referenced object's; a scene without the
      // player's car has none, and the touched object stands in.
      steerApart(refs_.My_Car ? *refs_.My_Car : other, s_.BasicModule.speedCar);
      break;
    case ContactKind::TrafficCar: {
      if (touched.index == index_) break;
      const GameObject* ref = refs_.Car_[static_cast<size_t>(touched.index)];
      steerApart(ref ? *ref : other, s_.BasicModule.cars[static_cast<size_t>(touched.index)].speedCar);
      crashSound();
      break;
    }
    case ContactKind::Sand:
    case ContactKind::None:
      break;
  }
  if (!(c.speedCar >= kSlowest)) c.speedCar = kSlowest;
}

}  // namespace vk::game
