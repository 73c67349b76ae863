#pragma once

#include "core/game_script.h"

namespace vk {
struct TextLabel;
}

namespace vk::game {

// The big 3, 2, 1 at the start of a run. It is the one script that counts the
// start timer down to 0; the countdown pauses while the stop dialog is open.
class OtschetStart : public LatchedScript {
 public:
  explicit OtschetStart(SharedState& shared) : LatchedScript(shared, false) {}
  void perFrame(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;
  void onLayout(Context& ctx) override;

  TextLabel* guiTextComp = nullptr;
};

}  // namespace vk::game
