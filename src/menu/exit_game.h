#pragma once

#include "core/screen_fields.h"
#include "core/shared_state.h"
#include "platform/asset_ids.h"
#include "platform/script.h"

namespace vk {
class GameObject;
}

namespace vk::game {

// The quit dialog over the menu: open while the quit flag is set; the yes
// answer removes the banner and quits, the no answer closes the dialog.
class ExitGame : public Script {
 public:
  ExitGame(SharedState& shared, ClipId clickSound, GameObject& podlojka)
      : s_(shared), clickSound_(clickSound), Podlojka(podlojka) {}
  void firstFrame(Context& ctx) override;
  void perFrame(Context& ctx) override;

  bool sost_Object_Tek = false;  // the wanted activity is shared: ExitGame.sost_Object_New

 private:
  void click();

  SharedState& s_;
  ClipId clickSound_;
  GameObject& Podlojka;
  ScreenFields screen_;
};

}  // namespace vk::game
