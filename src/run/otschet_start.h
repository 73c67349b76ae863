#pragma once

#include "core/screen_fields.h"
#include "core/shared_state.h"
#include "platform/script.h"

namespace vk {
struct TextLabel;
}

namespace vk::game {

// The big 3, 2, 1 at the start of a run. It is the one script that counts the
// start timer down to 0; the countdown pauses while the stop dialog is open.
class OtschetStart : public Script {
 public:
  explicit OtschetStart(SharedState& shared) : s_(shared) {}
  void firstFrame(Context& ctx) override;
  void perFrame(Context& ctx) override;

  bool sost_Object_New = false;
  bool sost_Object_Tek = false;

 private:
  SharedState& s_;
  ScreenFields screen_;
  TextLabel* guiTextComp = nullptr;
};

}  // namespace vk::game
