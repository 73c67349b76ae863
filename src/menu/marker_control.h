#pragma once

#include "core/game_script.h"

namespace vk::game {

// The frame around the chosen control mode's button.
class MarkerControl : public LatchedScript {
 public:
  explicit MarkerControl(SharedState& shared) : LatchedScript(shared, true) {}
  bool wanted() const override { return s_.BasicModule.faza_Game == kMenuPhase; }
  void whileOn(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;
};

}  // namespace vk::game
