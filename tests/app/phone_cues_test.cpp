// What the page reads of the game after each frame for a phone (app/web/
// phone_cues.h): where a run stands (the screen kept on, full screen at
// START) and what a frame gives the player's hand (the buzz).
// tests/web/phone_extras.test.mjs checks what the page does with them.

#include <gtest/gtest.h>

#include "app/web/phone_cues.h"

namespace vk::app {
namespace {

using game::kMenuPhase;
using game::kRunPhase;

struct PhaseCase {
  const char* what;
  int phase;
  bool stopDialog;
  int condition;
  float speed;
  int explosionFrame;
  RunPhase expected;
};

const PhaseCase kPhases[] = {
    {"the menu", kMenuPhase, false, 20, 0.0f, 0, RunPhase::None},
    {"the menu's exit dialog", kMenuPhase, true, 20, 0.0f, 0, RunPhase::None},
    {"the countdown", kRunPhase, false, 20, 0.0f, 0, RunPhase::Playing},
    {"driving", kRunPhase, false, 12, 300.0f, 0, RunPhase::Playing},
    {"the stop dialog", kRunPhase, true, 12, 300.0f, 0, RunPhase::Stopped},
    {"the wreck sliding", kRunPhase, false, 0, 120.0f, 5, RunPhase::Playing},
    {"the wreck stopped, exploding", kRunPhase, false, 0, 0.0f, 10, RunPhase::Playing},
    {"the end-of-run screen", kRunPhase, false, 0, 0.0f, 15, RunPhase::Over},
};

TEST(PhoneCues, RunPhaseOfEachScreen) {
  for (const PhaseCase& c : kPhases) {
    game::SharedState s;
    s.BasicModule.faza_Game = c.phase;
    s.BasicModule.opros_Stop = c.stopDialog;
    s.BasicModule.isprCar = c.condition;
    s.BasicModule.speedCar = c.speed;
    s.Vzriv.frame_Vzriv = c.explosionFrame;
    EXPECT_EQ(runPhase(s), c.expected) << c.what;
  }
}

struct FeltCase {
  const char* what;
  int phase;
  int soundOn;
  int before, after;
  Felt expected;
};

const FeltCase kFelt[] = {
    {"a knock", kRunPhase, 1, 20, 19, Felt::Contact},
    {"a hard hit", kRunPhase, 1, 20, 18, Felt::Contact},
    {"the last knock", kRunPhase, 1, 1, 0, Felt::Wreck},
    {"a hard last hit", kRunPhase, 1, 2, 0, Felt::Wreck},
    {"no contact", kRunPhase, 1, 12, 12, Felt::Nothing},
    {"a wreck lying still", kRunPhase, 1, 0, 0, Felt::Nothing},
    {"a run starting (the car mended)", kRunPhase, 1, 0, 20, Felt::Nothing},
    {"a knock with the effects off", kRunPhase, 0, 20, 19, Felt::Nothing},
    {"the wreck with the effects off", kRunPhase, 0, 1, 0, Felt::Nothing},
    {"the menu", kMenuPhase, 1, 20, 19, Felt::Nothing},
};

TEST(PhoneCues, WhatAFrameGivesTheHand) {
  for (const FeltCase& c : kFelt) {
    game::BasicModuleState after;
    after.faza_Game = c.phase;
    after.soundOn = c.soundOn;
    after.isprCar = c.after;
    EXPECT_EQ(feltOf(c.before, after), c.expected) << c.what;
  }
}

}  // namespace
}  // namespace vk::app
