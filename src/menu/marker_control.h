#pragma once

#include "core/game_script.h"

namespace vk::game {

// The frame around the chosen control mode's button.
class MarkerControl : public LatchedScript {
 public:
  explicit MarkerControl(SharedState& shared) : LatchedScript(shared, true) {}
  void perFrame(Context& ctx) override;

 private:
  void onLayout(Context& ctx) override;
};

}  // namespace vk::game
