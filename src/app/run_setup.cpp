/*
 * Turns parsed options into what a run is built from: a seed, the game's options, device overrides
 * and an advertising choice. A scripted run gets a finished game, while a windowed one gets a
 * device and advertising service to hand to its own. Both take their language and network
 * overrides through the same function.
 */
#include "app/run_setup.h"

#include <chrono>
#include <utility>

#include "app/options.h"

namespace vk::app {

std::uint64_t runSeed(const Options& o) {
  if (o.seed) return *o.seed;
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
         static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

GameOptions gameOptions(const Options& o, int screenW, int screenH) {
  GameOptions go;
  go.screenW = screenW;
  go.screenH = screenH;
  go.seed = runSeed(o);
  if (o.dataDir) go.dataDir = *o.dataDir;
  if (o.storedSettings) {
    // The factory captures its own copy of the text, so it does not depend on `o` staying alive.
    const std::string text = *o.storedSettings;
    go.storage = [text] { return std::make_unique<TextStorage>(text); };
  }
  return go;
}

void applyDeviceOptions(const Options& o, OverridingDevice& device) {
  if (o.language) device.setLanguage(*o.language);
  if (o.network) device.setNetwork(*o.network);
}

std::unique_ptr<HeadlessGame> scriptedGame(const Options& o, SettingsStore::Warn warn, HeadlessHost host) {
  GameOptions go = gameOptions(o, o.width, o.height);
  go.shuffleOrder = o.shuffleOrder;
  go.warn = std::move(warn);
  auto game = std::make_unique<HeadlessGame>(go, o.demoAds ? HeadlessGame::Ads::Demo : HeadlessGame::Ads::StandIn,
                                             std::move(host));
  // The device belongs to the game, so the overrides can only follow its construction.
  applyDeviceOptions(o, game->device);
  return game;
}

RunServices::RunServices(const Options& o, Device& host, EventLog& events) : device_(host) {
  applyDeviceOptions(o, device_);
  if (o.demoAds) demo_.emplace(true, events);
}

}  // namespace vk::app
