#pragma once

// A whole game in the test process: the headless game, whose device answers
// the language and network the test sets.

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "app/headless_game.h"
#include "scene/world_layout.h"

namespace vk::test {

inline std::string assetDir() {
  const char* dir = std::getenv("VURMAKLINE_ASSET_DIR");
  return dir ? dir : VURMAKLINE_DEFAULT_ASSET_DIR;
}

struct TestGameOptions {
  int screenW = 480;
  int screenH = 800;
  std::uint64_t seed = 7;
  std::string dataDir;  // empty: in memory
  std::string language = "English";
  bool network = false;
  bool shuffle = true;
  // False: the traffic cars still drive and show, but touch nothing, so a
  // drive on the road alone is the same every time.
  bool traffic = true;
  // The advertising service's application key; empty: no advertising.
  std::string adAppKey;
  // Where the settings are kept instead of dataDir, when set.
  std::function<std::unique_ptr<SettingsStorage>()> storage;
  // False: crossings, pedestrians, sand patches, houses and the embankment
  // still come and show, but touch nothing, so a drive sees an empty road.
  bool hazards = true;

  static TestGameOptions screen(int w, int h) {
    TestGameOptions o;
    o.screenW = w;
    o.screenH = h;
    return o;
  }
};

// What the settings store reported; a base of the test game, made before the
// game that reports into it.
struct StoreWarnings {
  std::vector<std::string> warnings;
};

class TestGame : public StoreWarnings, public app::HeadlessGame {
 public:
  explicit TestGame(const TestGameOptions& o = {}) : app::HeadlessGame(gameOptions(o, warnings)) {
    std::string error;
    if (!load(assetDir(), error)) ADD_FAILURE() << error;
    device.setLanguage(o.language);
    device.setNetwork(o.network);
    start();
    if (!o.traffic) {
      for (int i = 0; i < game::kTrafficCars; ++i) {
        const std::string car = "Car_" + game::trafficSuffix(i);
        for (const std::string& name : {car, car + "_Ten"}) game->scene().get(name).box()->enabled = false;
      }
    }
    // The scripts switch those boxes on and off, so their layer is silenced.
    if (!o.hazards)
      for (int layer = 0; layer < Scene::kLayers; ++layer) game->scene().silence(game::box_layer::kHazards, layer);
  }

  // Runs frames until `seconds` have passed.
  void seconds(float seconds, float dt = 1.0f / 60.0f) {
    frames(static_cast<int>(seconds / dt + 0.5f), dt);
  }

  game::SharedState& shared() { return game->shared(); }
  game::BasicModuleState& bm() { return game->shared().BasicModule; }
  Scene& scene() { return game->scene(); }

 private:
  static app::GameOptions gameOptions(const TestGameOptions& o, std::vector<std::string>& into) {
    app::GameOptions go;
    go.screenW = o.screenW;
    go.screenH = o.screenH;
    go.seed = o.seed;
    go.dataDir = o.dataDir;
    go.shuffleOrder = o.shuffle;
    go.adAppKey = o.adAppKey;
    go.storage = o.storage;
    go.warn = [&into](const std::string& m) { into.push_back(m); };
    return go;
  }
};

}  // namespace vk::test
