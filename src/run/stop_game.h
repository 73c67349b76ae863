#pragma once

#include "core/game_script.h"
#include "core/screen_region.h"
#include "platform/asset_ids.h"

namespace vk {
struct SpriteRenderer;
struct TextLabel;
}  // namespace vk

namespace vk::game {

// The stop dialog, open while a run is paused by the back key. A pointer held
// on the yes answer leaves to the menu, on the no answer resumes the run; the
// answers act on the held state, so a resting finger acts at once.
class StopGame : public LatchedScript {
 public:
  static constexpr ScreenRegion kYes{0.2, 0.5, 0.42, 0.55};
  static constexpr ScreenRegion kNo{0.5, 0.8, 0.42, 0.55};

  StopGame(SharedState& shared, ClipId clickSound) : LatchedScript(shared, true), clickSound(clickSound) {}
  void perFrame(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;
  void onLayout(Context& ctx) override;
  void click();

  ClipId clickSound;
  SpriteRenderer* Comp_Podlojka = nullptr;
  TextLabel* guiTextComp = nullptr;
};

}  // namespace vk::game
