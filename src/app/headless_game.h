#pragma once

#include <memory>
#include <string>

#include "app/game.h"
#include "platform/device.h"
#include "platform/headless/demo_ads_overlay.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/stand_in_ads.h"
#include "platform/input.h"
#include "platform/overriding_device.h"

namespace vk::app {

// The stand-in advertising service: one that loads only what it is told (the
// scripted mode's and the tests'), or the demonstration one, which loads a
// banner and interstitials by itself and shows them over the game.
class StandInAds {
 public:
  // `events` must outlive it.
  StandInAds(bool demo, EventLog& events);

  FakeAdService& service() { return *service_; }
  // The demonstration service, or nullptr.
  DemoAdService* demo() { return demo_; }
  // What it shows, for a renderer to draw over the game; nullptr without it.
  const Overlay* overlay() const { return overlay_.get(); }

 private:
  std::unique_ptr<FakeAdService> service_;
  DemoAdService* demo_ = nullptr;
  std::unique_ptr<DemoAdsOverlay> overlay_;
};

// What the host of a headless game has its own way.
struct HeadlessHost {
  // The device whose facts the game asks: by default the desktop session's
  // language and network, with addresses recorded rather than opened.
  std::unique_ptr<Device> device = std::make_unique<HeadlessDevice>();
  // How the clips' lengths are had: by default from the clips themselves.
  ClipLengthLoader clipLengths = readClipLengths;
};

// A whole game on headless services: headless sound, the stand-in
// advertising service (the demonstration one when asked for) and the host's
// device with what its user sets laid over it. The headless mode, the
// browser's scripted mode, the tests and the benchmarks all run this one.
class HeadlessGame {
 public:
  enum class Ads { StandIn, Demo };

  // Registers every asset slot; touches nothing on disk.
  explicit HeadlessGame(const GameOptions& options, Ads kind = Ads::StandIn, HeadlessHost host = {});
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  // Has the clip lengths the host's way and checks that every picture can be
  // built; false, with `error` naming the file, when one cannot.
  bool load(const std::string& assetDir, std::string& error);
  // Opens the settings, builds the scene and runs the start steps; after load().
  void start() { game->start(*audio, device, ads_.service()); }

  // Runs `count` frames of `dt` seconds with the input gathered so far.
  void frames(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) game->frame(dt, input.take());
  }
  // The advertising service the game is given.
  FakeAdService& ads() { return ads_.service(); }
  // The demonstration service, or nullptr.
  DemoAdService* demoAds() { return ads_.demo(); }
  // What it shows, for a renderer to draw over the game; nullptr without it.
  const Overlay* overlay() const { return ads_.overlay(); }

  // Declared in the order they are made: the device before the game that
  // asks it, the game before the services that record into its log.
  std::unique_ptr<Device> host;
  OverridingDevice device{*host};
  InputCollector input;
  std::unique_ptr<Game> game;
  std::unique_ptr<HeadlessAudio> audio;

 private:
  ClipLengthLoader clipLengths_;
  StandInAds ads_;
};

}  // namespace vk::app
