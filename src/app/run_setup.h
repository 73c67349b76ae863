#pragma once

// What the headless and the windowed run set up alike from the command line.

#include <cstdint>
#include <memory>
#include <optional>

#include "app/game.h"
#include "app/headless_game.h"
#include "platform/ad_service.h"
#include "platform/overriding_device.h"

namespace vk::app {

struct Options;

// --seed, else a seed from the clock.
std::uint64_t runSeed(const Options& options);

// The game's options for a screen of this size: the seed and --data-dir
// (empty without it: the settings stay in memory unless the run finds a
// folder), or a replay's settings, in memory.
GameOptions gameOptions(const Options& options, int screenW, int screenH);

// Lays --lang and --network over the device.
void applyDeviceOptions(const Options& options, OverridingDevice& device);

// The scripted mode's game, the headless run's and the browser's: on the
// screen, seed, --shuffle-order and --data-dir of the command line, with the
// demonstration advertising under --demo-ads and --lang and --network laid
// over the host's device; store problems go to `warn`.
std::unique_ptr<HeadlessGame> scriptedGame(const Options& options, SettingsStore::Warn warn,
                                           HeadlessHost host = {});

// The device and the advertising service a windowed run hands the game. The
// device is the host's with --lang and --network laid over it. Under
// --demo-ads the advertising service is the demonstration stand-in, which
// loads a banner and interstitials by itself; without it, one that never
// loads anything.
class RunServices {
 public:
  // `host` and `events` must outlive it.
  RunServices(const Options& options, Device& host, EventLog& events);

  OverridingDevice& device() { return device_; }
  AdService& ads() { return demo_ ? static_cast<AdService&>(demo_->service()) : noAds_; }
  // The demonstration stand-in, under --demo-ads; else nullptr.
  DemoAdService* demoAds() { return demo_ ? demo_->demo() : nullptr; }
  // What the demonstration stand-in shows, for the renderer to draw over
  // the game; nullptr without it.
  const Overlay* overlay() const { return demo_ ? demo_->overlay() : nullptr; }

 private:
  OverridingDevice device_;
  NullAdService noAds_;
  std::optional<StandInAds> demo_;
};

}  // namespace vk::app
