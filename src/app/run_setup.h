#pragma once

// What the headless and the windowed run set up alike from the command line.

#include <cstdint>
#include <memory>

#include "app/game.h"
#include "platform/ad_service.h"
#include "platform/headless/demo_ads_overlay.h"
#include "platform/headless/stand_in_ads.h"
#include "platform/overriding_device.h"

namespace vk::app {

struct Options;

// --seed, else a seed from the clock.
std::uint64_t runSeed(const Options& options);

// The game's options for a screen of this size: the seed and --data-dir
// (empty without it: the settings stay in memory unless the run finds a folder).
GameOptions gameOptions(const Options& options, int screenW, int screenH);

// Lays --lang and --network over the device.
void applyDeviceOptions(const Options& options, OverridingDevice& device);

// The device and the advertising service a run hands the game. The device is
// the host's with --lang and --network laid over it. Under --demo-ads the
// advertising service is the demonstration stand-in, which loads a banner and
// interstitials by itself; without it, one that never loads anything, unless
// the run scripts the stand-in (the headless run), which then loads only what
// the script says.
class RunServices {
 public:
  enum class StandInAds { OnlyForDemo, Always };

  // `host` and `events` must outlive it.
  RunServices(const Options& options, Device& host, EventLog& events, StandInAds standIn);

  OverridingDevice& device() { return device_; }
  AdService& ads() { return standIn_ ? static_cast<AdService&>(*standIn_) : noAds_; }
  // The stand-in service, or nullptr when the ads are the ones that never load.
  FakeAdService* standInAds() { return standIn_.get(); }
  // The demonstration stand-in, under --demo-ads; else nullptr.
  DemoAdService* demoAds() { return demo_; }
  // What the demonstration stand-in shows, for the renderer to draw over
  // the game; nullptr without it.
  const Overlay* overlay() const { return overlay_.get(); }

 private:
  OverridingDevice device_;
  NullAdService noAds_;
  std::unique_ptr<FakeAdService> standIn_;
  DemoAdService* demo_ = nullptr;
  std::unique_ptr<DemoAdsOverlay> overlay_;
};

}  // namespace vk::app
