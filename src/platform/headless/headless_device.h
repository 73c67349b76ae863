#pragma once

#include <string>

#include "platform/device.h"

namespace vk {

// The device of the headless mode: the desktop session's language and network,
// and addresses recorded rather than opened.
class HeadlessDevice : public Device {
 public:
  std::string languageName() override { return desktopLanguageName(); }
  bool networkReachable() override { return anyNetworkInterfaceUp(); }
  void openAddress(const std::string&) override {}
};

}  // namespace vk
