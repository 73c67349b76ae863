#pragma once

#include "core/game_script.h"

namespace vk::game {

// Whether the back key (or leaving for another app) opens the stop dialog
// now: in a run whose car is not wrecked.
inline bool backPausesRun(const BasicModuleState& b) { return b.faza_Game == kRunPhase && b.isprCar >= 1; }

// The keeper of the shared state: picks the language and loads the saved
// settings at start; then in every frame watches the back key, lets the
// steering rate recover after knocks, polls the network every 5 seconds and
// serves the save and load requests.
class BasicModule : public GameScript {
 public:
  explicit BasicModule(SharedState& shared) : GameScript(shared) {}

  void onCreate(Context& ctx) override;
  void perFrame(Context& ctx) override;
};

}  // namespace vk::game
