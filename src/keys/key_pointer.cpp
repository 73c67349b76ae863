/*
 * Turns key and stick input into pointer events on a copy of the frame's raw input. apply() first
 * settles the open dialog and its chosen answer, then gives way to a real pointer, then steers,
 * then ends a steering hold, and last turns Enter into a tap. The hold, its last point, the answer
 * and the last stick value carry over between calls, so the order of frames matters.
 */
#include "keys/key_pointer.h"

#include "core/run_end.h"
#include "menu/exit_game.h"
#include "menu/meny.h"
#include "player/control.h"
#include "run/end_game.h"
#include "run/stop_game.h"

namespace vk::game {
namespace {

bool held(const KeyFlags& k) { return k.down || k.presses > 0; }

// The edges count in hundredths of the screen, so one division by 200 both averages and scales
// them: edges 20 and 50 on a width of 480 give 168.
Vec2 centreOf(const ScreenRegion& r, int w, int h) {
  return {static_cast<float>((r.x0() + r.x1()) / 200.0 * w), static_cast<float>((r.y0() + r.y1()) / 200.0 * h)};
}

// Where a finger would rest to steer as the keys ask; false: it would not.
bool steeringPoint(const RawInput& raw, int controlCar, int w, int h, Vec2& at) {
  const float stick = stickBeyondDeadZone(raw.stickX);
  const bool left = held(raw.key(GameKey::Left)) || stick < 0.0f;
  const bool right = held(raw.key(GameKey::Right)) || stick > 0.0f;
  const float y = static_cast<float>(Control::kZone.y1()) / 200.0f * static_cast<float>(h);
  const float fw = static_cast<float>(w);
  if (controlCar == 1) {
    // The wheel's target follows the finger's x: its edges are full lock.
    if (stick != 0.0f && !held(raw.key(GameKey::Left)) && !held(raw.key(GameKey::Right))) {
      // A stick at 0.5 on a width of 480 gives 480 * 0.5 * 1.5 = 360, halfway from the centre to
      // the right edge.
      at = {fw * 0.5f * (1.0f + stick), y};
      return true;
    }
    // Both sides at once, or neither, ask for no steering, and apply() then lets a held pointer
    // go.
    if (left == right) return false;
    at = {left ? 0.0f : fw, y};
    return true;
  }
  if (controlCar == 2) {
    if (left == right) return false;
    at = centreOf(left ? Control::kLeftArrow : Control::kRightArrow, w, h);
    return true;
  }
  return false;
}

}  // namespace

KeyPointer::Dialog KeyPointer::openDialog(const SharedState& s) {
  const BasicModuleState& b = s.BasicModule;
  if (b.faza_Game == kMenuPhase && b.flagExitGame) return Dialog::Quit;
  if (b.faza_Game == kRunPhase && b.opros_Stop) return Dialog::Stop;
  return Dialog::None;
}

void KeyPointer::chooseAnswer(const RawInput& raw, Dialog dialog) {
  // A newly opened dialog starts on No, so an Enter pressed at once does not confirm it.
  if (dialog != dialog_) answer_ = dialog == Dialog::None ? Answer::None : Answer::No;
  dialog_ = dialog;
  const float stick = stickBeyondDeadZone(raw.stickX);
  // The stick counts only in the frame it crosses to a side. lastStick_ is updated even without a
  // dialog, so a stick still held from steering picks no answer as the stop dialog opens.
  const bool stickLeft = stick < 0.0f && !(lastStick_ < 0.0f);
  const bool stickRight = stick > 0.0f && !(lastStick_ > 0.0f);
  lastStick_ = stick;
  if (dialog == Dialog::None) return;
  const bool left = raw.key(GameKey::Left).presses > 0 || stickLeft;
  const bool right = raw.key(GameKey::Right).presses > 0 || stickRight;
  if (left && !right) answer_ = Answer::Yes;
  if (right && !left) answer_ = Answer::No;
}

RawInput KeyPointer::apply(const RawInput& raw, const SharedState& s, int screenW, int screenH) {
  RawInput out = raw;
  const BasicModuleState& b = s.BasicModule;
  const Dialog dialog = openDialog(s);
  chooseAnswer(raw, dialog);

  if (b.faza_Game == kRunPhase && raw.key(GameKey::Pause).presses > 0) ++out.backPresses;

  const bool pointerUsed = raw.pointerDown || raw.pointerPresses > 0 || raw.pointerReleases > 0;
  if (pointerUsed) {
    // The keys' hold ends without a release of its own, and the real pointer's events pass
    // unchanged.
    held_ = false;
    return out;
  }

  const bool driving = b.faza_Game == kRunPhase && dialog == Dialog::None && !runIsOver(s);
  Vec2 at{};
  if (driving && steeringPoint(raw, b.controlCar, screenW, screenH, at)) {
    // Only the first frame of a hold is a press; later frames just move the point.
    if (!held_) {
      out.pointerPresses = 1;
      out.pressX = at.x;
      out.pressY = at.y;
    }
    held_ = true;
    out.pointerDown = true;
    last_ = at;
    out.pointerX = at.x;
    out.pointerY = at.y;
    return out;
  }
  if (held_) {  // let go where it was held; a tap may follow in the same frame
    held_ = false;
    out.pointerReleases = 1;
    out.pointerX = out.releaseX = last_.x;
    out.pointerY = out.releaseY = last_.y;
  }

  if (raw.key(GameKey::Enter).presses == 0) return out;
  bool tap = true;
  if (dialog == Dialog::Quit)
    at = centreOf(answer_ == Answer::Yes ? ExitGame::kYes : ExitGame::kNo, screenW, screenH);
  else if (dialog == Dialog::Stop)
    at = centreOf(answer_ == Answer::Yes ? StopGame::kYes : StopGame::kNo, screenW, screenH);
  else if (b.faza_Game == kMenuPhase)
    at = centreOf(Meny::kStart, screenW, screenH);
  else if (runIsOver(s))
    at = {screenW * 0.5f, static_cast<float>((1.0 + EndGame::kTapAbove) / 2.0 * screenH)};
  else
    tap = false;
  if (!tap) return out;
  // Down and up within the frame: a quick tap, which the frame still sees held.
  last_ = at;
  out.pointerX = out.pressX = out.releaseX = at.x;
  out.pointerY = out.pressY = out.releaseY = at.y;
  out.pointerPresses = 1;
  out.pointerReleases = 1;
  return out;
}

}  // namespace vk::game
