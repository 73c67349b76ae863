#include "core/saved_settings.h"

#include <limits>
#include <string>

#include "platform/settings_store.h"

namespace vk::game {

namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

}  // namespace

const std::array<SavedSetting, 10> kSavedSettings{{
    {"recordDistance1", &BasicModuleState::recordDistance1, 0, 0, kMaxInt, 0},
    {"recordDistance2", &BasicModuleState::recordDistance2, 0, 0, kMaxInt, 0},
    {"recordDistance3", &BasicModuleState::recordDistance3, 0, 0, kMaxInt, 0},
    {"recordDistance4", &BasicModuleState::recordDistance4, 0, 0, kMaxInt, 0},
    {"tipCar", &BasicModuleState::tipCar, 1, 1, 4, 1},
    {"cvetCar", &BasicModuleState::cvetCar, 1, 1, 4, 1},
    {"controlCar", &BasicModuleState::controlCar, 1, 1, 2, 1},
    {"soundOn", &BasicModuleState::soundOn, 1, 0, 1, 0},
    {"musicOn", &BasicModuleState::musicOn, 0, 0, 1, 0},
    // Finished runs counted up to 5, then 10 once the store page was opened.
    {"ocenka", &BasicModuleState::ocenka, 0, 0, 5, 10},
}};

void LoadDannie(BasicModuleState& state, SettingsStore& store) {
  std::string outOfRange;
  for (const SavedSetting& s : kSavedSettings) {
    if (store.has(s.key) && s.allows(store.get(s.key))) {
      state.*s.field = store.get(s.key);
      continue;
    }
    if (store.has(s.key)) outOfRange += std::string(outOfRange.empty() ? "" : ", ") + s.key + "=" + std::to_string(store.get(s.key));
    state.*s.field = s.byDefault;
    store.set(s.key, s.byDefault);
  }
  if (!outOfRange.empty())
    store.warn("settings: " + outOfRange + " out of range; the default is used and saved instead");
}

void SaveDannie(const BasicModuleState& state, SettingsStore& store) {
  for (const SavedSetting& s : kSavedSettings) store.set(s.key, state.*s.field);
}

}  // namespace vk::game
