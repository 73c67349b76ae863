#include "core/saved_settings.h"

#include "platform/settings_store.h"

namespace vk::game {

const std::array<SavedSetting, 10> kSavedSettings{{
    {"recordDistance1", &BasicModuleState::recordDistance1, 0},
    {"recordDistance2", &BasicModuleState::recordDistance2, 0},
    {"recordDistance3", &BasicModuleState::recordDistance3, 0},
    {"recordDistance4", &BasicModuleState::recordDistance4, 0},
    {"tipCar", &BasicModuleState::tipCar, 1},
    {"cvetCar", &BasicModuleState::cvetCar, 1},
    {"controlCar", &BasicModuleState::controlCar, 1},
    {"soundOn", &BasicModuleState::soundOn, 1},
    {"musicOn", &BasicModuleState::musicOn, 0},
    {"ocenka", &BasicModuleState::ocenka, 0},
}};

void LoadDannie(BasicModuleState& state, SettingsStore& store) {
  for (const SavedSetting& s : kSavedSettings) {
    if (store.has(s.key)) {
      state.*s.field = store.get(s.key);
    } else {
      state.*s.field = s.byDefault;
      store.set(s.key, s.byDefault);
    }
  }
}

void SaveDannie(const BasicModuleState& state, SettingsStore& store) {
  for (const SavedSetting& s : kSavedSettings) store.set(s.key, state.*s.field);
}

}  // namespace vk::game
