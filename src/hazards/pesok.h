#pragma once

#include "core/game_script.h"

namespace vk {
struct SpriteRenderer;
}

namespace vk::game {

// The sand patch ("Pesok"): waits parked below the screen until the road
// queues a gravel segment, then, if parked, lands at a random place on it and
// rides down with the road until it parks again. Its trigger box slows the
// player's car; this script never switches it.
class Pesok : public LatchedScript {
 public:
  static constexpr float kParkedY = -485.0f;    // at or below this y the patch stands still
  static constexpr float kEligibleY = -480.0f;  // at or below this y a request places it
  static constexpr float kRestY = -530.0f;      // where leaving a run puts it

  // The wanted activity is the class's shared static Pesok.sost_Object_New.
  explicit Pesok(SharedState& shared) : LatchedScript(shared, false, shared.Pesok.sost_Object_New) {}
  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void onSwitchedOn(Context& ctx) override;
  void onSwitchedOff(Context& ctx) override;
  void whileOn(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;

  SpriteRenderer* Comp_Pesok = nullptr;
};

}  // namespace vk::game
