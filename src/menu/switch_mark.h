#pragma once

#include "core/game_script.h"
#include "platform/geometry.h"

namespace vk::game {

// The "off" mark over the sound switch (SoundOff) or the music switch
// (MusicOff), shown in the menu while that switch is off.
class SwitchMark : public LatchedScript {
 public:
  enum class Which { Sound, Music };
  // Its picture's size on the reference screen.
  static constexpr Vec2 kSize{68.0f, 68.0f};
  // The sound mark starts hidden, the music mark shown.
  SwitchMark(SharedState& shared, Which which) : LatchedScript(shared, which == Which::Music), which_(which) {}
  bool wanted() const override;

 private:
  void onLayout(Context& ctx) override;

  Which which_;
};

}  // namespace vk::game
