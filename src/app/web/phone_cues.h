#pragma once

#include "core/run_end.h"
#include "core/shared_state.h"

namespace vk::app {

// What the page does for a phone around the game, read from the game's state
// after each frame (web/vk_device.js): the screen kept on while a run plays,
// full screen asked for when START starts one, a buzz at a contact. The game
// and its rules know nothing of it.

// Where the game stands, for the page: 0 no run (the menu), 1 a run playing
// (the countdown, the driving, the wreck sliding and exploding), 2 a run in
// its stop dialog, 3 a run over (the end-of-run screen, until the tap).
enum class RunPhase { None = 0, Playing = 1, Stopped = 2, Over = 3 };

inline RunPhase runPhase(const game::SharedState& s) {
  const game::BasicModuleState& b = s.BasicModule;
  if (b.faza_Game != game::kRunPhase) return RunPhase::None;
  if (game::runIsOver(s)) return RunPhase::Over;
  return b.opros_Stop ? RunPhase::Stopped : RunPhase::Playing;
}

// What a frame gives the player's hand: nothing, a contact that wore the car
// (its condition went down) or the wreck (it went down to 0). Only in a run,
// and only while the sound effects are on: the effects' switch is the
// player's say over the buzz too.
enum class Felt { Nothing = 0, Contact = 1, Wreck = 2 };

inline Felt feltOf(int conditionBefore, const game::BasicModuleState& after) {
  if (after.faza_Game != game::kRunPhase || after.soundOn != 1 || after.isprCar >= conditionBefore) return Felt::Nothing;
  return after.isprCar == 0 ? Felt::Wreck : Felt::Contact;
}

}  // namespace vk::app
