#pragma once

#include "core/game_script.h"
#include "core/screen_region.h"
#include "platform/asset_ids.h"

namespace vk {
class GameObject;
}

namespace vk::game {

// The quit dialog over the menu: open while the quit flag is set; the yes
// answer removes the banner and quits, the no answer closes the dialog.
class ExitGame : public LatchedScript {
 public:
  static constexpr ScreenRegion kYes{0.2, 0.5, 0.43, 0.55};
  static constexpr ScreenRegion kNo{0.5, 0.8, 0.43, 0.55};

  // The wanted activity is the class's shared static ExitGame.sost_Object_New.
  ExitGame(SharedState& shared, ClipId clickSound, GameObject& podlojka)
      : LatchedScript(shared, false, shared.ExitGame.sost_Object_New), clickSound_(clickSound), Podlojka(podlojka) {}
  void perFrame(Context& ctx) override;

 private:
  void onLayout(Context& ctx) override;
  void click();

  ClipId clickSound_;
  GameObject& Podlojka;
};

}  // namespace vk::game
