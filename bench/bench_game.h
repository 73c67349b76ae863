#pragma once

// A whole game on headless services, for the benchmarks.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/game.h"
#include "platform/ad_service.h"
#include "platform/device.h"
#include "platform/headless/headless_audio.h"
#include "platform/input.h"

namespace vk::bench {

inline std::string assetDir() {
  const char* dir = std::getenv("VURMAKLINE_ASSET_DIR");
  return dir ? dir : VURMAKLINE_DEFAULT_ASSET_DIR;
}

class QuietDevice : public Device {
 public:
  std::string languageName() override { return "English"; }
  bool networkReachable() override { return false; }
  void openAddress(const std::string&) override {}
};

struct BenchGame {
  BenchGame(int w, int h, std::uint64_t seed, bool shuffle = false) {
    app::GameOptions o;
    o.screenW = w;
    o.screenH = h;
    o.seed = seed;
    o.shuffleOrder = shuffle;
    game = std::make_unique<app::Game>(o);
    std::string error;
    if (!game->checkAssets(assetDir(), error)) throw std::runtime_error(error);
    audio = std::make_unique<HeadlessAudio>(game->assets());
    ads = std::make_unique<FakeAdService>(game->events());
    game->start(*audio, device, *ads);
  }

  float width() const { return static_cast<float>(game->options().screenW); }
  float height() const { return static_cast<float>(game->options().screenH); }
  // A tap on the menu's start button, and the frame that starts the run.
  void pressStart() {
    input.pointerDown(width() * 0.5f, height() * 0.11f);
    input.pointerUp();
    game->frame(1.0f / 60.0f, input.take());
  }

  std::unique_ptr<app::Game> game;
  std::unique_ptr<HeadlessAudio> audio;
  std::unique_ptr<FakeAdService> ads;
  QuietDevice device;
  InputCollector input;
};

}  // namespace vk::bench
