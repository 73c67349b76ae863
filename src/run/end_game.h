#pragma once

#include <string>

#include "core/game_script.h"

namespace vk {
struct SpriteRenderer;
struct TextLabel;
}  // namespace vk

namespace vk::game {

// The end-of-run screen: once the wrecked car stands and the explosion has
// played, a glass over the road and a text that rates the distance against
// the car type's record. A tap in the upper 60 % of the screen ends the run:
// the record is stored, the run is counted for the rating prompt and the
// interstitial, and the menu comes back.
class EndGame : public LatchedScript {
 public:
  // The tap acts strictly above this share of the screen's height.
  static constexpr double kTapAbove = 0.4;

  explicit EndGame(SharedState& shared) : LatchedScript(shared, true) {}
  bool wanted() const override;
  void whileOn(Context& ctx) override;

  // The text for a stored record and a distance, both in world units.
  static std::string resultText(int record, int distance, bool russian);
  // What the tap stores of the run: a beaten record of the car type in use,
  // and the run counted for the rating prompt. True when a setting changed.
  static bool storeRun(BasicModuleState& b);

 private:
  void onFirstFrame(Context& ctx) override;
  void onLayout(Context& ctx) override;
  void finishRun();

  SpriteRenderer* Comp_Glass = nullptr;
  TextLabel* guiTextComp = nullptr;
};

}  // namespace vk::game
