/*
 * Serves the desktop's system needs through SDL and helper functions: the user's language, network
 * state and opening an address. It keeps no state between calls except a flag that limits error
 * output.
 */
#include <SDL.h>

#include <iostream>

#include "platform/sdl/sdl_backend.h"

namespace vk::sdl {
namespace {

class DesktopDevice : public Device {
 public:
  std::string languageName() override {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string name;
    if (locales && locales[0].language) name = languageNameForLocale(locales[0].language);
    // SDL returns the locale list as one allocation, so it is freed once, after the name has been
    // taken from its first entry.
    SDL_free(locales);
    return name.empty() ? desktopLanguageName() : name;
  }

  bool networkReachable() override { return anyNetworkInterfaceUp(); }

  // SDL hands the address to the system's opener without waiting for it.
  void openAddress(const std::string& address) override {
    // Zero means success; after the first failure, later ones stay silent.
    if (SDL_OpenURL(address.c_str()) == 0 || warned_) return;
    warned_ = true;
    std::cerr << "vurmakline: cannot open " << address << ": " << SDL_GetError() << '\n';
  }

 private:
  bool warned_ = false;
};

}  // namespace

std::unique_ptr<Device> createDesktopDevice() { return std::make_unique<DesktopDevice>(); }

}  // namespace vk::sdl
