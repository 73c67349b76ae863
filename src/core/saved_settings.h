#pragma once

#include "core/shared_state.h"

namespace vk {
class SettingsStore;
}

namespace vk::game {

// The ten saved settings (the records, the car type and colour, the control
// mode, sound, music and the rating count) under their fields' names.
// Reads each setting; a missing key takes its default, which is written back.
// Stored values are used as they are.
void LoadDannie(BasicModuleState& state, SettingsStore& store);
// Writes all ten settings as they are.
void SaveDannie(const BasicModuleState& state, SettingsStore& store);

}  // namespace vk::game
