#include "core/saved_settings.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/settings_store.h"

namespace vk::game {
namespace {

constexpr int kMaxInt = std::numeric_limits<int>::max();

// The ten saved settings, as a list of SETTING(field, default for a missing
// key, lowest, highest, one value allowed beyond them (the rated mark) or
// lowest, whether it is a record) rows in the order they are read and
// written; a setting's store key is its field's name. ocenka counts finished
// runs up to 5, then holds 10 once the store page was opened. A record only
// grows: what two games on one store save keeps the larger.
#define VK_SAVED_SETTINGS(SETTING)                 \
  SETTING(recordDistance1, 0, 0, kMaxInt, 0, true) \
  SETTING(recordDistance2, 0, 0, kMaxInt, 0, true) \
  SETTING(recordDistance3, 0, 0, kMaxInt, 0, true) \
  SETTING(recordDistance4, 0, 0, kMaxInt, 0, true) \
  SETTING(tipCar, 1, 1, 4, 1, false)               \
  SETTING(cvetCar, 1, 1, 4, 1, false)              \
  SETTING(controlCar, 1, 1, 2, 1, false)           \
  SETTING(soundOn, 1, 0, 1, 0, false)              \
  SETTING(musicOn, 0, 0, 1, 0, false)              \
  SETTING(ocenka, 0, 0, 5, 10, false)

bool usable(int value, int lowest, int highest, int alsoAllowed) {
  return (value >= lowest && value <= highest) || value == alsoAllowed;
}

// A stored value the game can use is loaded; otherwise the default is, and
// written back, and a value out of range is named in `outOfRange`.
void load(int& field, const char* key, int byDefault, int lowest, int highest, int alsoAllowed, bool record,
          SettingsStore& store, std::string& outOfRange) {
  if (record) store.keepLarger(key);
  if (store.has(key)) {
    const int value = store.get(key);
    if (usable(value, lowest, highest, alsoAllowed)) {
      field = value;
      return;
    }
    outOfRange += std::string(outOfRange.empty() ? "" : ", ") + key + "=" + std::to_string(value);
  }
  field = byDefault;
  store.set(key, byDefault);
}

// A stored value the game can use comes into play; a record stays the larger.
void take(int& field, const char* key, int lowest, int highest, int alsoAllowed, bool record, SettingsStore& store) {
  if (!store.has(key)) return;
  const int value = store.get(key);
  if (!usable(value, lowest, highest, alsoAllowed)) return;
  field = record ? std::max(field, value) : value;
  store.adopt(key);
}

}  // namespace

void LoadDannie(BasicModuleState& state, SettingsStore& store) {
  std::string outOfRange;
#define VK_LOAD_SETTING(field, byDefault, lowest, highest, alsoAllowed, record) \
  load(state.field, #field, byDefault, lowest, highest, alsoAllowed, record, store, outOfRange);
  VK_SAVED_SETTINGS(VK_LOAD_SETTING)
#undef VK_LOAD_SETTING
  if (!outOfRange.empty())
    store.warn("settings: " + outOfRange + " out of range; the default is used and saved instead");
}

void SaveDannie(const BasicModuleState& state, SettingsStore& store) {
#define VK_SAVE_SETTING(field, byDefault, lowest, highest, alsoAllowed, record) store.set(#field, state.field);
  VK_SAVED_SETTINGS(VK_SAVE_SETTING)
#undef VK_SAVE_SETTING
}

void TakeStoredSettings(BasicModuleState& state, SettingsStore& store) {
#define VK_TAKE_SETTING(field, byDefault, lowest, highest, alsoAllowed, record) \
  take(state.field, #field, lowest, highest, alsoAllowed, record, store);
  VK_SAVED_SETTINGS(VK_TAKE_SETTING)
#undef VK_TAKE_SETTING
}

}  // namespace vk::game
