#pragma once

#include "core/game_script.h"

namespace vk::game {

// The background music: plays while music is switched on, in every phase and
// whatever the sound effects' switch says.
class FonMusic : public GameScript {
 public:
  explicit FonMusic(SharedState& shared) : GameScript(shared) {}
  void perFrame(Context& ctx) override;

  bool onMusic = false;
};

}  // namespace vk::game
