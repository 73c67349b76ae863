#pragma once

#include <array>

#include "core/car_types.h"
#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
class GameObject;
class SoundSource;
struct SpriteRenderer;
struct TriggerBox;
}  // namespace vk

namespace vk::game {

struct TrafficMember;

// One of the twelve traffic cars Car_G_N. It moves down the screen by the
// player's speed less its own, drifts by its heading, settles back to its
// lane group's base speed, brakes while its sensor (the shadow) sees
// something ahead, is deflected by whatever it touches, and once far enough
// behind comes back above the screen as a new car.
class Car : public LatchedScript {
 public:
  // The other objects a car reads the position of: the player's car, and the
  // twelve traffic cars by index (its own slot is not used).
  struct Refs {
    const GameObject* My_Car = nullptr;
    std::array<const GameObject*, kTrafficCars> Car_{};
  };

  Car(SharedState& shared, int index, ClipId carUdar, const ByTypeAndColour<SpriteId>& sprites, const Refs& refs);

  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void onSwitchedOn(Context& ctx) override;
  void whileOn(Context& ctx) override;
  void onOverlap(Context& ctx, GameObject& other, float stepDelta) override;
  // Applies the car type and colour to the trigger box, the deflection step
  // and the sprite; a type or colour outside 1 ... 4 changes nothing of it.
  void NewAvto();

  int index() const { return index_; }
  int ugolOtbros = 0;

 private:
  void onFirstFrame(Context& ctx) override;
  TrafficCar& self();
  void newLook(Context& ctx);
  void respawn(Context& ctx);
  void regulateSpeed(float dt);
  void steerApart(const GameObject& other, float otherSpeed);
  void crashSound();

  int index_;
  const TrafficMember& member_;
  ClipId CarUdar;
  ByTypeAndColour<SpriteId> sprites_;
  Refs refs_;
  SoundSource* Comp_Sound = nullptr;
  SpriteRenderer* Comp_Car = nullptr;
  TriggerBox* BoxCol_Car = nullptr;
};

}  // namespace vk::game
