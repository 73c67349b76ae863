/*
 * Turns parsed options into what a run starts from: the game's options, the device overrides and
 * the advertising service. Values not given on the command line leave the defaults or the host's
 * answers in place.
 */
#include "app/run_setup.h"

#include <chrono>

#include "app/options.h"

namespace vk::app {

std::uint64_t runSeed(const Options& o) {
  // Tests whether a seed was given, not its value, so --seed 0 is honoured.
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
  return go;
}

void applyDeviceOptions(const Options& o, OverridingDevice& device) {
  if (o.language) device.setLanguage(*o.language);
  if (o.network) device.setNetwork(*o.network);
}

RunServices::RunServices(const Options& o, Device& host, EventLog& events, StandInAds standIn)
    : device_(host) {
  applyDeviceOptions(o, device_);
  if (o.demoAds) {
    auto demo = std::make_unique<DemoAdService>(events);
    // Taken before the move below, since standIn_ keeps only the base type.
    demo_ = demo.get();
    overlay_ = std::make_unique<DemoAdsOverlay>(*demo_);
    standIn_ = std::move(demo);
  } else if (standIn == StandInAds::Always) {
    standIn_ = std::make_unique<FakeAdService>(events);
  }
}

}  // namespace vk::app
