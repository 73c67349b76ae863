#pragma once

#include "core/shared_state.h"

namespace vk::game {

// A run is over once its wrecked car stands and the explosion has played:
// the end-of-run screen and the rating prompt over it show from then until
// the tap.
inline bool runIsOver(const SharedState& s) {
  const BasicModuleState& b = s.BasicModule;
  return b.faza_Game == kRunPhase && b.isprCar == 0 && b.speedCar == 0.0f && s.Vzriv.frame_Vzriv > 14;
}

}  // namespace vk::game
