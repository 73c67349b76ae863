#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
class SoundSource;
}

namespace vk::game {

// The driving sound: the looping engine of the chosen car type during a run,
// louder and higher with speed, with a slow random waver in pitch; silent
// once the car is wrecked or while the stop dialog is open.
class CarSound : public GameScript {
 public:
  using Clips = std::array<ClipId, 4>;  // Car1Sound ... Car4Sound

  CarSound(SharedState& shared, const Clips& clips) : GameScript(shared), engineClips_(clips) {}
  void perFrame(Context& ctx) override;

  // Carried over from run to run.
  float dobGaz = 0.0f;   // the pitch waver
  float vrdGaz = 0.05f;  // how fast the waver rises, per second
  float nachCh = 0.4f;   // base pitch of the current car type

 private:
  void onFirstFrame(Context& ctx) override;
  void restart();

  Clips engineClips_;  // Car1Sound ... Car4Sound
  SoundSource* Comp_Sound = nullptr;
};

}  // namespace vk::game
