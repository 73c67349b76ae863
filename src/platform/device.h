#pragma once

#include <string>

namespace vk {

// Facts and services of the device the game runs on.
class Device {
 public:
  virtual ~Device() = default;
  // The device language as an English name: "Russian", "English", ...
  virtual std::string languageName() = 0;
  // Whether any network connection is present.
  virtual bool networkReachable() = 0;
  // Opens an address in the system's browser or store; does not wait.
  virtual void openAddress(const std::string& address) = 0;
};

// The English name of an ISO 639 language code ("ru" -> "Russian"); a locale
// such as "uk_UA.UTF-8" or "be-BY" is cut to its language first. Unknown codes
// give "Unknown".
std::string languageNameForLocale(const std::string& locale);

// The language of the desktop session, from LC_ALL, LC_MESSAGES, LANGUAGE and
// LANG in that order; "English" when none is set.
std::string desktopLanguageName();

// Whether any network interface other than loopback is up with an address.
bool anyNetworkInterfaceUp();

}  // namespace vk
