#pragma once

#include <array>
#include <string>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
class GameObject;
class SoundSource;
struct SpriteRenderer;
struct TriggerBox;
}  // namespace vk

namespace vk::game {

// The player's car ("My_Car"): shows the chosen body, slides sideways by its
// heading at the run's speed between the road edges, and is the only place
// that wears down the car's condition, in its overlap handler.
class MyCar : public LatchedScript {
 public:
  struct Sprites {
    // Bodies by car type (rows) and colour (columns), both 1 ... 4.
    std::array<std::array<SpriteId, 4>, 4> body{};
    std::array<SpriteId, 4> wreck{};  // by car type
  };

  // The twelve traffic cars Car_1_1 ... Car_4_3; only their x is read.
  using TrafficRefs = std::array<const GameObject*, kTrafficCars>;

  MyCar(SharedState& shared, ClipId carUdar, const Sprites& sprites, const TrafficRefs& traffic)
      : LatchedScript(shared, true), CarUdar(carUdar), Car_(traffic), sprites_(sprites) {}

  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void onSwitchedOn(Context& ctx) override;
  void whileOn(Context& ctx) override;
  void onOverlap(Context& ctx, GameObject& other, float stepDelta) override;

  int ugolOtbros = 0;  // deflection step in degrees of the current car type

 private:
  void onFirstFrame(Context& ctx) override;
  void setUp();
  void move(float dt);
  void knock(float heading);
  void trafficContact(const GameObject& touched, int car);
  void crashSound();

  ClipId CarUdar;
  SoundSource* Comp_Sound = nullptr;
  TrafficRefs Car_;
  Sprites sprites_;
  SpriteRenderer* Comp_MyCar = nullptr;
  TriggerBox* BoxCol_MyCar = nullptr;
};

}  // namespace vk::game
