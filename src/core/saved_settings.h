#pragma once

#include <array>

#include "core/shared_state.h"

namespace vk {
class SettingsStore;
}

namespace vk::game {

// The ten saved settings: store key, field, the default for a missing key
// and the values the game can use, in the order they are read and written.
struct SavedSetting {
  const char* key;
  int BasicModuleState::*field;
  int byDefault;
  int lowest;
  int highest;
  int alsoAllowed;  // one value beyond lowest ... highest (the rated mark), or lowest

  bool allows(int value) const { return (value >= lowest && value <= highest) || value == alsoAllowed; }
};

extern const std::array<SavedSetting, 10> kSavedSettings;

// Reads each setting; a missing key takes its default, which is written back.
// So does a stored value the game cannot use (a car type 999 would leave no
// record slot and no car to steer), with one message naming each; a record
// below 0 loads as 0.
void LoadDannie(BasicModuleState& state, SettingsStore& store);
// Writes all ten settings as they are.
void SaveDannie(const BasicModuleState& state, SettingsStore& store);

}  // namespace vk::game
