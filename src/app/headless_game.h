#pragma once

#include <memory>
#include <string>

#include "app/game.h"
#include "platform/headless/demo_ads_overlay.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/stand_in_ads.h"
#include "platform/input.h"
#include "platform/overriding_device.h"

namespace vk::app {

// A whole game on headless services: headless sound, the stand-in
// advertising service (the demonstration one when asked for) and the host's
// device with what its user sets laid over it. The headless mode, the tests
// and the benchmarks all run this one.
class HeadlessGame {
 public:
  enum class Ads { StandIn, Demo };

  // Registers every asset slot; touches nothing on disk.
  explicit HeadlessGame(const GameOptions& options, Ads kind = Ads::StandIn);
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Reads the clip lengths and checks that every picture can be built; false,
  // with `error` naming the file, when one cannot.
  bool load(const std::string& assetDir, std::string& error);
  // Opens the settings, builds the scene and runs the start steps; after load().
  void start() { game->start(*audio, device, *ads); }

  // Runs `count` frames of `dt` seconds with the input gathered so far.
  void frames(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) game->frame(dt, input.take());
  }
  // The demonstration service, or nullptr.
  DemoAdService* demoAds() { return demo_; }
  // What it shows, for a renderer to draw over the game; nullptr without it.
  const Overlay* overlay() const { return overlay_.get(); }

  // Declared in the order they are made: the device before the game that
  // asks it, the game before the services that record into its log.
  HeadlessDevice host;
  OverridingDevice device{host};
  InputCollector input;
  std::unique_ptr<Game> game;
  std::unique_ptr<HeadlessAudio> audio;
  std::unique_ptr<FakeAdService> ads;

 private:
  DemoAdService* demo_ = nullptr;
  std::unique_ptr<DemoAdsOverlay> overlay_;
};

}  // namespace vk::app
