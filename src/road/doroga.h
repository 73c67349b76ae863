#pragma once

#include <array>

#include "core/game_script.h"

namespace vk {
class GameObject;
struct SpriteRenderer;
}  // namespace vk

namespace vk::game {

// Segment kinds of the road.
constexpr int kAsphalt = 1;
constexpr int kGravel = 2;
constexpr int kAsphaltToGravel = 3;  // asphalt at its lower end
constexpr int kGravelToAsphalt = 4;  // asphalt at its upper end

// The endless road: applies the road speed law, scrolls its two 800-unit
// segment slots down the screen, counts the distance, and when the lower
// segment has left the screen moves it on top and chooses what it shows,
// asking for a crossing or a sand patch where one may appear.
class Doroga : public LatchedScript {
 public:
  // A slot's four segment objects, by kind 1 ... 4.
  using Slot = std::array<GameObject*, 4>;

  Doroga(SharedState& shared, const Slot& slot1, const Slot& slot2)
      : LatchedScript(shared, false), Slot1(slot1), Slot2(slot2) {}

  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void onSwitchedOn(Context& ctx) override;
  void onSwitchedOff(Context& ctx) override;
  void whileOn(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;
  void applySpeedLaw(float dt);
  void wrap(Context& ctx);
  void showKinds();

  Slot Slot1;
  Slot Slot2;
  std::array<SpriteRenderer*, 4> Comp_Slot1{};
  std::array<SpriteRenderer*, 4> Comp_Slot2{};
  int Sl_Chislo = 0;  // the last number drawn for the choice of a segment
};

}  // namespace vk::game
