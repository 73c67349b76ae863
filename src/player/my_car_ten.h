#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
struct SpriteRenderer;
struct Transform;
}

namespace vk::game {

// What follows the player's car: shown as its latch switches on in the run
// phase, with the picture of the chosen type (showForTheCar), and in every
// frame, in every phase, placed at the car's place plus the offset and turned
// with it (followTheCar).
void showForTheCar(const BasicModuleState& b, SpriteRenderer& sprite, const std::array<SpriteId, 4>& byType);
void followTheCar(const BasicModuleState& b, Transform& t, float offsetX, float offsetY);

// The player car's shadow: shown in the run phase with the shadow of the
// chosen type, and kept 7 units right of and below the car in every frame.
class MyCarTen : public LatchedScript {
 public:
  // Shadows of car types 1 ... 4: Car_LT, Car_DT, Car_GT, Car_AT.
  using Shadows = std::array<SpriteId, 4>;

  MyCarTen(SharedState& shared, const Shadows& shadows) : LatchedScript(shared, true), shadows_(shadows) {}
  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void onSwitchedOn(Context& ctx) override;
  // In every phase, also while the stop dialog is open.
  void whileOn(Context&) override { follow(); }
  void whileOff(Context&) override { follow(); }

 private:
  void onFirstFrame(Context& ctx) override;
  void follow();

  SpriteRenderer* Comp_MyCarT = nullptr;
  Shadows shadows_;
};

}  // namespace vk::game
