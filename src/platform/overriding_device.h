#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/device.h"

namespace vk {

// Answers from fixed values where the command line, a script or a test set
// them, otherwise from the device it wraps, and writes down every address it
// is asked to open before passing it on.
class OverridingDevice : public Device {
 public:
  explicit OverridingDevice(Device& inner) : inner_(inner) {}
  void setLanguage(std::string name) {
    language_ = std::move(name);
    languageSet_ = true;
  }
  void setNetwork(bool on) {
    network_ = on;
    networkSet_ = true;
  }
  std::string languageName() override { return languageSet_ ? language_ : inner_.languageName(); }
  bool networkReachable() override { return networkSet_ ? network_ : inner_.networkReachable(); }
  void openAddress(const std::string& address) override {
    opened.push_back(address);
    inner_.openAddress(address);
  }

  // The addresses asked for, in order; whoever reads them may empty the list.
  std::vector<std::string> opened;

 private:
  Device& inner_;
  std::string language_;
  bool languageSet_ = false;
  bool network_ = false;
  bool networkSet_ = false;
};

}  // namespace vk
