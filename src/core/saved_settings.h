#pragma once

#include "core/shared_state.h"

namespace vk {
class SettingsStore;
}

namespace vk::game {

// The ten saved settings (the records, the car type and colour, the control
// mode, sound, music and the rating count) under their fields' names.
// Reads each setting; a missing key takes its default, which is written back.
// So does a stored value the game cannot use (a car type 999 would leave no
// record slot and no car to steer), with one message naming each; a record
// below 0 loads as 0. The records are the store's keys that keep the larger
// value.
void LoadDannie(BasicModuleState& state, SettingsStore& store);
// Writes all ten settings as they are.
void SaveDannie(const BasicModuleState& state, SettingsStore& store);
// Takes into play what another game stored (the store merged it in): each
// setting the store holds a usable value of, a record only when larger.
// Nothing is written back, and a value the game cannot use is left out.
void TakeStoredSettings(BasicModuleState& state, SettingsStore& store);

}  // namespace vk::game
