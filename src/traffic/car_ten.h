#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
struct SpriteRenderer;
}

namespace vk::game {

// The shadow of traffic car Car_G_N (Car_G_N_Ten): drawn under the car,
// 7 right of and 7 below it and turned with it, and the car's obstacle
// sensor: whatever its box touches, but its own car and a sand patch, makes
// the car brake.
class CarTen : public LatchedScript {
 public:
  // Shadows of car types 1 ... 4: Car_LT, Car_DT, Car_GT, Car_AT.
  using Shadows = std::array<SpriteId, 4>;

  CarTen(SharedState& shared, int carIndex, const Shadows& shadows)
      : LatchedScript(shared, true), carIndex_(carIndex), shadows_(shadows) {}

  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void onSwitchedOn(Context& ctx) override;
  void whileOn(Context& ctx) override;
  void onOverlap(Context& ctx, GameObject& other, float stepDelta) override;

 private:
  void onFirstFrame(Context& ctx) override;
  TrafficCar& car();

  int carIndex_;
  Shadows shadows_;
  SpriteRenderer* Comp_CarT = nullptr;
};

}  // namespace vk::game
