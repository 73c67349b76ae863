#pragma once

#include <string>

#include "platform/input.h"

namespace vk {

class AdService;
class AssetCatalog;
class Device;
class EventLog;
class Random;
class Scene;
class SettingsStore;

// Everything a script may use of the platform, handed to each of its steps.
class Context {
 public:
  Context(Scene& scene, const AssetCatalog& assets, Device& device, SettingsStore& store,
          AdService& ads, Random& random, EventLog& events, int screenW, int screenH)
      : scene_(scene), assets_(assets), device_(device), store_(store), ads_(ads),
        random_(random), events_(events), screenW_(screenW), screenH_(screenH) {}

  // Seconds since the last frame.
  float frameDelta() const { return frameDelta_; }
  const InputState& input() const { return input_; }
  int screenWidth() const { return screenW_; }
  int screenHeight() const { return screenH_; }

  Scene& scene() { return scene_; }
  const AssetCatalog& assets() const { return assets_; }
  Random& random() { return random_; }
  SettingsStore& store() { return store_; }
  AdService& ads() { return ads_; }

  std::string deviceLanguage();
  bool networkReachable();
  void openAddress(const std::string& address);
  // Asks the application to quit after this frame.
  void quit();
  bool quitRequested() const { return quitRequested_; }
  // The platform could not quit (a browser tab it may not close, with no
  // page to go back to): the game goes on as if quit() had not been asked.
  void quitRefused() { quitRequested_ = false; }

 private:
  friend class Engine;

  Scene& scene_;
  const AssetCatalog& assets_;
  Device& device_;
  SettingsStore& store_;
  AdService& ads_;
  Random& random_;
  EventLog& events_;
  int screenW_;
  int screenH_;
  float frameDelta_ = 0.0f;
  InputState input_;
  bool quitRequested_ = false;
};

}  // namespace vk
