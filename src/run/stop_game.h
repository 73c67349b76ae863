#pragma once

#include "core/screen_fields.h"
#include "core/shared_state.h"
#include "platform/asset_ids.h"
#include "platform/script.h"

namespace vk {
struct SpriteRenderer;
struct TextLabel;
}  // namespace vk

namespace vk::game {

// The stop dialog, open while a run is paused by the back key. A pointer held
// on the yes answer leaves to the menu, on the no answer resumes the run; the
// answers act on the held state, so a resting finger acts at once.
class StopGame : public Script {
 public:
  StopGame(SharedState& shared, ClipId clickSound) : s_(shared), clickSound(clickSound) {}
  void firstFrame(Context& ctx) override;
  void perFrame(Context& ctx) override;

  bool sost_Object_New = true;
  bool sost_Object_Tek = true;

 private:
  void click();

  SharedState& s_;
  ClipId clickSound;
  ScreenFields screen_;
  SpriteRenderer* Comp_Podlojka = nullptr;
  TextLabel* guiTextComp = nullptr;
};

}  // namespace vk::game
