#pragma once

#include <string>

#include "platform/settings_storage.h"

namespace vk::web {

// The settings' text kept in the browser's localStorage, under one item.
// A localStorage that throws (private mode, a full quota) is reported once
// on the console by the page's layer (web/vk_device.js), so its outcomes
// carry no reason of their own: when reading failed the store never writes
// back, so nothing already stored is lost; when a save fails the game plays
// on with the values in memory.
class WebStore : public SettingsStorage {
 public:
  static constexpr const char* kItem = "vurmakline.settings";

  Outcome read(std::string& text, std::string& why) override;
  Outcome replace(const std::string& text, std::string& why) override;
  std::string where() const override { return std::string("localStorage ") + kItem; }
};

}  // namespace vk::web
