#pragma once

#include "core/screen_region.h"
#include "core/shared_state.h"
#include "platform/geometry.h"
#include "platform/input.h"

namespace vk::game {

// The keys and the gamepad as the pointer input they stand for, so that they
// act through the same scripts as a finger does:
// - during a run, Left / Right (or the stick) hold the arrow zone on their
//   side in arrow mode, and in wheel mode a finger at the steering zone's
//   edge on their side (the stick: as far out as it is pushed);
// - Enter taps START in the menu, "tap to continue" at the end of a run and,
//   in a dialog, the answer Left / Right chose (NO when the dialog opens);
// - Pause is the back key during a run, which opens the stop dialog.
// A real pointer held or moved in a frame wins over the keys in it.
class KeyPointer {
 public:
  enum class Answer { None, Yes, No };

  // This frame's input with the keys' pointer in it.
  RawInput apply(const RawInput& raw, const SharedState& s, int screenW, int screenH);

  // The answer the keys chose in the open dialog; None without a dialog.
  Answer chosen() const { return answer_; }

 private:
  enum class Dialog { None, Quit, Stop };
  static Dialog openDialog(const SharedState& s);
  void chooseAnswer(const RawInput& raw, Dialog dialog);

  bool held_ = false;  // the keys hold the pointer down
  Vec2 last_{};
  Dialog dialog_ = Dialog::None;
  Answer answer_ = Answer::None;
  float lastStick_ = 0.0f;
};

}  // namespace vk::game
