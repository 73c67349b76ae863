#pragma once

// The headless game, for the benchmarks.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/headless_game.h"

namespace vk::bench {

inline std::string assetDir() {
  const char* dir = std::getenv("VURMAKLINE_ASSET_DIR");
  return dir ? dir : VURMAKLINE_DEFAULT_ASSET_DIR;
}

// In English, with no network.
struct BenchGame : app::HeadlessGame {
  BenchGame(int w, int h, std::uint64_t seed, bool shuffle = false) : app::HeadlessGame(options(w, h, seed, shuffle)) {
    std::string error;
    if (!load(assetDir(), error)) throw std::runtime_error(error);
    device.setLanguage("English");
    device.setNetwork(false);
    start();
  }

  float width() const { return static_cast<float>(game->options().screenW); }
  float height() const { return static_cast<float>(game->options().screenH); }
  // A tap on the menu's start button, and the frame that starts the run.
  void pressStart() {
    input.pointerDown(width() * 0.5f, height() * 0.11f);
    input.pointerUp();
    game->frame(1.0f / 60.0f, input.take());
  }

 private:
  static app::GameOptions options(int w, int h, std::uint64_t seed, bool shuffle) {
    app::GameOptions o;
    o.screenW = w;
    o.screenH = h;
    o.seed = seed;
    o.shuffleOrder = shuffle;
    return o;
  }
};

}  // namespace vk::bench
