#pragma once

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
struct SpriteRenderer;
}

namespace vk::game {

// The arrow pads' light: while a pad is held in a run steered by the arrows,
// its own sprite lays the lit pad over the control picture, where Control
// turns the car for that hold. It only draws: it reads the shared state and
// the input and writes neither.
class ArrowLight : public GameScript {
 public:
  ArrowLight(SharedState& shared, SpriteId left, SpriteId right) : GameScript(shared), left_(left), right_(right) {}
  void perFrame(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;

  SpriteId left_;
  SpriteId right_;
  SpriteRenderer* light_ = nullptr;
};

}  // namespace vk::game
