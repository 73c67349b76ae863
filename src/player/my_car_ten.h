#pragma once

#include <array>

#include "core/shared_state.h"
#include "platform/asset_ids.h"
#include "platform/script.h"

namespace vk {
struct SpriteRenderer;
}

namespace vk::game {

// The player car's shadow: shown in the run phase with the shadow of the
// chosen type, and kept 7 units right of and below the car in every frame.
class MyCarTen : public Script {
 public:
  // Shadows of car types 1 ... 4: Car_LT, Car_DT, Car_GT, Car_AT.
  using Shadows = std::array<SpriteId, 4>;

  MyCarTen(SharedState& shared, const Shadows& shadows) : s_(shared), shadows_(shadows) {}
  void firstFrame(Context& ctx) override;
  void perFrame(Context& ctx) override;

  bool sost_Object_New = true;
  bool sost_Object_Tek = true;

 private:
  SharedState& s_;
  SpriteRenderer* Comp_MyCarT = nullptr;
  Shadows shadows_;
};

}  // namespace vk::game
