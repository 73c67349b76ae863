#pragma once

#include "core/game_script.h"

namespace vk {
struct SpriteRenderer;
}

namespace vk::game {

// The zebra crossing: waits parked below the screen until the road asks for
// one on an asphalt segment that follows asphalt, then, with even odds and
// only while parked, lies across the centre of that segment, calls the five
// pedestrians onto it and rides down with the road until it parks again.
class Perehod : public LatchedScript {
 public:
  // At or below this y the crossing is parked.
  static constexpr float kParkedY = -600.0f;

  // The wanted activity is the class's shared static Perehod.sost_Object_New.
  explicit Perehod(SharedState& shared) : LatchedScript(shared, false, shared.Perehod.sost_Object_New) {}
  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void onSwitchedOn(Context& ctx) override;
  void onSwitchedOff(Context& ctx) override;
  void whileOn(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;
  void serveRequest(Context& ctx);

  SpriteRenderer* Comp_Perehod = nullptr;
};

}  // namespace vk::game
