#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
struct SpriteRenderer;
}

namespace vk::game {

// What follows the player's car: shown as its latch switches on in the run
// phase, with the picture of the chosen type, and in every frame, in every
// phase (also while the stop dialog is open), placed at the car's place plus
// an offset and turned with it. When the car's own step comes later in the
// frame, a follower lags it by a frame.
class CarFollower : public LatchedScript {
 public:
  // Pictures of car types 1 ... 4.
  using ByType = std::array<SpriteId, 4>;

  CarFollower(SharedState& shared, const ByType& byType, float offsetX, float offsetY)
      : LatchedScript(shared, true), byType_(byType), offsetX_(offsetX), offsetY_(offsetY) {}
  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void onSwitchedOn(Context& ctx) override;
  void whileOn(Context&) override { follow(); }
  void whileOff(Context&) override { follow(); }

 private:
  void onFirstFrame(Context& ctx) override;
  void follow();

  SpriteRenderer* sprite_ = nullptr;
  ByType byType_;
  float offsetX_, offsetY_;
};

// The player car's shadow: the shadow of the chosen type (Car_LT, Car_DT,
// Car_GT, Car_AT), 7 units right of and below the car.
class MyCarTen : public CarFollower {
 public:
  using Shadows = ByType;
  MyCarTen(SharedState& shared, const Shadows& shadows) : CarFollower(shared, shadows, 7.0f, -7.0f) {}
};

}  // namespace vk::game
