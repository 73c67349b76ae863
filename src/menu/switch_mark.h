#pragma once

#include "core/game_script.h"

namespace vk::game {

// The "off" mark over the sound switch (SoundOff) or the music switch
// (MusicOff), shown in the menu while that switch is off.
class SwitchMark : public LatchedScript {
 public:
  enum class Which { Sound, Music };
  // The sound mark starts hidden, the music mark shown.
  SwitchMark(SharedState& shared, Which which) : LatchedScript(shared, which == Which::Music), which_(which) {}
  void perFrame(Context& ctx) override;

 private:
  void onLayout(Context& ctx) override;

  Which which_;
};

}  // namespace vk::game
