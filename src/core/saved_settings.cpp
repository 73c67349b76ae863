#include "core/saved_settings.h"

#include <limits>
#include <string>

#include "platform/settings_store.h"

namespace vk::game {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

// The ten saved settings, as a list of SETTING(field, default for a missing
// key, lowest, highest, one value allowed beyond them (the rated mark) or
// lowest) rows in the order they are read and written; a setting's store key
// is its field's name. ocenka counts finished runs up to 5, then holds 10
// once the store page was opened.
#define VK_SAVED_SETTINGS(SETTING)           \
  SETTING(recordDistance1, 0, 0, kMaxInt, 0) \
  SETTING(recordDistance2, 0, 0, kMaxInt, 0) \
  SETTING(recordDistance3, 0, 0, kMaxInt, 0) \
  SETTING(recordDistance4, 0, 0, kMaxInt, 0) \
  SETTING(tipCar, 1, 1, 4, 1)                \
  SETTING(cvetCar, 1, 1, 4, 1)               \
  SETTING(controlCar, 1, 1, 2, 1)            \
  SETTING(soundOn, 1, 0, 1, 0)               \
  SETTING(musicOn, 0, 0, 1, 0)               \
  SETTING(ocenka, 0, 0, 5, 10)

// A stored value the game can use is loaded; otherwise the default is, and
// written back, and a value out of range is named in `outOfRange`.
void load(int& field, const char* key, int byDefault, int lowest, int highest, int alsoAllowed, SettingsStore& store,
          std::string& outOfRange) {
  if (store.has(key)) {
    const int value = store.get(key);
    if ((value >= lowest && value <= highest) || value == alsoAllowed) {
      field = value;
      return;
    }
    outOfRange += std::string(outOfRange.empty() ? "" : ", ") + key + "=" + std::to_string(value);
  }
  field = byDefault;
  store.set(key, byDefault);
}

}  // namespace

void LoadDannie(BasicModuleState& state, SettingsStore& store) {
  std::string outOfRange;
#define VK_LOAD_SETTING(field, byDefault, lowest, highest, alsoAllowed) \
  load(state.field, #field, byDefault, lowest, highest, alsoAllowed, store, outOfRange);
  VK_SAVED_SETTINGS(VK_LOAD_SETTING)
#undef VK_LOAD_SETTING
  if (!outOfRange.empty())
    store.warn("settings: " + outOfRange + " out of range; the default is used and saved instead");
}

void SaveDannie(const BasicModuleState& state, SettingsStore& store) {
#define VK_SAVE_SETTING(field, byDefault, lowest, highest, alsoAllowed) store.set(#field, state.field);
  VK_SAVED_SETTINGS(VK_SAVE_SETTING)
#undef VK_SAVE_SETTING
}

}  // namespace vk::game
