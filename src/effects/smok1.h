#pragma once

#include <array>

#include "core/game_script.h"

namespace vk {
class GameObject;
struct SpriteRenderer;
}  // namespace vk

namespace vk::game {

// The smoke of a damaged car: a pool of twenty puffs, one emitted from the
// car every 0.015 s or more, each fading, growing and falling back with the
// road. The more damaged the car, the more opaque the puff: an intact car
// shows none. The start button switches it on; it goes off outside a run.
class Smok1 : public LatchedScript {
 public:
  static constexpr int kPuffs = 20;
  using Puffs = std::array<GameObject*, kPuffs>;

  // The wanted activity is the class's shared static Smok1.sost_Object_New.
  Smok1(SharedState& shared, const Puffs& puffs)
      : LatchedScript(shared, false, shared.Smok1.sost_Object_New), Smok(puffs) {}
  bool wanted() const override;
  // Nothing shows at once: each puff shows as it is emitted.
  void onSwitchedOn(Context&) override {}
  void onSwitchedOff(Context& ctx) override;
  void whileOn(Context& ctx) override;
  void whileOff(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;
  void emit(Context& ctx);
  void drift(float dt);

  Puffs Smok;
  std::array<SpriteRenderer*, kPuffs> Comp_Smok{};
  std::array<float, kPuffs> smokX{}, smokY{}, smokA{}, smokM{};
  float zadPerebor = 0.0f;  // seconds since the last emission
  int nomElement = 0;       // the puff emitted next, 0 ... 19
};

}  // namespace vk::game
