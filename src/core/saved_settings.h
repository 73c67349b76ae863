#pragma once

#include <array>

#include "core/shared_state.h"

namespace vk {
class SettingsStore;
}

namespace vk::game {

// The ten saved settings: store key, field and the default for a missing key,
// in the order they are read and written.
struct SavedSetting {
  const char* key;
  int BasicModuleState::*field;
  int byDefault;
};

extern const std::array<SavedSetting, 10> kSavedSettings;

// Reads each setting; a missing key takes its default, which is written back.
// Stored values are used as they are.
void LoadDannie(BasicModuleState& state, SettingsStore& store);
// Writes all ten settings as they are.
void SaveDannie(const BasicModuleState& state, SettingsStore& store);

}  // namespace vk::game
