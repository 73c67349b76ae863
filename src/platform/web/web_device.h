#pragma once

#include <string>

#include "platform/device.h"

namespace vk::web {

// The phone's browser: the language from navigator.languages, the network
// from navigator.onLine, addresses opened in a new tab.
class WebDevice : public Device {
 public:
  std::string languageName() override;
  bool networkReachable() override;
  void openAddress(const std::string& address) override;
};

}  // namespace vk::web
