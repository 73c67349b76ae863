#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
struct SpriteRenderer;
struct Transform;
}

namespace vk::game {

// What follows the player's car: shown in the run phase with the picture of
// the chosen type, and in every frame, in every phase, placed at the car's
// place plus `offset` and turned with it.
void followTheCar(LatchChange change, const BasicModuleState& b, SpriteRenderer& sprite,
                  const std::array<SpriteId, 4>& byType, Transform& t, float offsetX, float offsetY);

// The player car's shadow: shown in the run phase with the shadow of the
// chosen type, and kept 7 units right of and below the car in every frame.
class MyCarTen : public LatchedScript {
 public:
  // Shadows of car types 1 ... 4: Car_LT, Car_DT, Car_GT, Car_AT.
  using Shadows = std::array<SpriteId, 4>;

  MyCarTen(SharedState& shared, const Shadows& shadows) : LatchedScript(shared, true), shadows_(shadows) {}
  void perFrame(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;

  SpriteRenderer* Comp_MyCarT = nullptr;
  Shadows shadows_;
};

}  // namespace vk::game
