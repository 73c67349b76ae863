#pragma once

#include "core/game_script.h"
#include "platform/geometry.h"

namespace vk::game {

// The frame around the chosen control mode's button.
class MarkerControl : public LatchedScript {
 public:
  // Its picture's size on the reference screen.
  static constexpr Vec2 kSize{186.0f, 86.0f};

  explicit MarkerControl(SharedState& shared) : LatchedScript(shared, true) {}
  bool wanted() const override { return s_.BasicModule.faza_Game == kMenuPhase; }
  void whileOn(Context& ctx) override;

 private:
  void onLayout(Context& ctx) override;
};

}  // namespace vk::game
