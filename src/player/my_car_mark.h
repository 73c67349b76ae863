#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
struct SpriteRenderer;
}

namespace vk::game {

// The light ring under the player's car, which traffic never has: the same
// models and colours drive on the road, and this tells the player's own car
// at a glance. Shown in the run phase with the ring of the chosen type,
// beneath the car and turned with it, in every frame.
class MyCarMark : public LatchedScript {
 public:
  // Rings of car types 1 ... 4.
  using Rings = std::array<SpriteId, 4>;

  MyCarMark(SharedState& shared, const Rings& rings) : LatchedScript(shared, true), rings_(rings) {}
  void perFrame(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;

  SpriteRenderer* sprite_ = nullptr;
  Rings rings_;
};

}  // namespace vk::game
