#include "core/saved_settings.h"

#include "platform/settings_store.h"

namespace vk::game {
namespace {

// The ten saved settings, as a list of SETTING(field, default for a missing
// key) rows in the order they are read and written; a setting's store key is
// its field's name.
#define VK_SAVED_SETTINGS(SETTING) \
  SETTING(recordDistance1, 0)      \
  SETTING(recordDistance2, 0)      \
  SETTING(recordDistance3, 0)      \
  SETTING(recordDistance4, 0)      \
  SETTING(tipCar, 1)               \
  SETTING(cvetCar, 1)              \
  SETTING(controlCar, 1)           \
  SETTING(soundOn, 1)              \
  SETTING(musicOn, 0)              \
  SETTING(ocenka, 0)

void load(int& field, const char* key, int byDefault, SettingsStore& store) {
  if (store.has(key)) {
    field = store.get(key);
  } else {
    field = byDefault;
    store.set(key, byDefault);
  }
}

}  // namespace

void LoadDannie(BasicModuleState& state, SettingsStore& store) {
#define VK_LOAD_SETTING(field, byDefault) load(state.field, #field, byDefault, store);
  VK_SAVED_SETTINGS(VK_LOAD_SETTING)
#undef VK_LOAD_SETTING
}

void SaveDannie(const BasicModuleState& state, SettingsStore& store) {
#define VK_SAVE_SETTING(field, byDefault) store.set(#field, state.field);
  VK_SAVED_SETTINGS(VK_SAVE_SETTING)
#undef VK_SAVE_SETTING
}

}  // namespace vk::game
