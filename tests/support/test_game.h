#pragma once

// A whole game in the test process: headless sound, a stand-in advertising
// service and a device whose language and network the test sets.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/game.h"
#include "platform/ad_service.h"
#include "platform/headless/headless_audio.h"
#include "platform/input.h"
#include "platform/overriding_device.h"
#include "scene/world_layout.h"

namespace vk::test {

inline std::string assetDir() {
  const char* dir = std::getenv("VURMAKLINE_ASSET_DIR");
  return dir ? dir : VURMAKLINE_DEFAULT_ASSET_DIR;
}

class FixedDevice : public Device {
 public:
  std::string language = "English";
  bool network = false;
  std::vector<std::string> opened;
  std::string languageName() override { return language; }
  bool networkReachable() override { return network; }
  void openAddress(const std::string& a) override { opened.push_back(a); }
};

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

class TestGame {
 public:
  explicit TestGame(const TestGameOptions& o = {}) {
    app::GameOptions go;
    go.screenW = o.screenW;
    go.screenH = o.screenH;
    go.seed = o.seed;
    go.dataDir = o.dataDir;
    go.shuffleOrder = o.shuffle;
    go.adAppKey = o.adAppKey;
    go.warn = [this](const std::string& m) { warnings.push_back(m); };
    game = std::make_unique<app::Game>(go);
    std::string error;
    if (!game->checkAssets(assetDir(), error)) ADD_FAILURE() << error;
    audio = std::make_unique<HeadlessAudio>(game->assets());
    device.language = o.language;
    device.network = o.network;
    ads = std::make_unique<FakeAdService>(game->events());
    game->start(*audio, device, *ads);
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

  // Runs `count` frames of `dt` seconds with the input gathered so far.
  void frames(int count, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < count; ++i) game->frame(dt, input.take());
  }
  // Runs frames until `seconds` have passed.
  void seconds(float seconds, float dt = 1.0f / 60.0f) {
    frames(static_cast<int>(seconds / dt + 0.5f), dt);
  }

  game::SharedState& shared() { return game->shared(); }
  game::BasicModuleState& bm() { return game->shared().BasicModule; }
  Scene& scene() { return game->scene(); }

  std::vector<std::string> warnings;
  FixedDevice device;
  InputCollector input;
  std::unique_ptr<app::Game> game;
  std::unique_ptr<HeadlessAudio> audio;
  std::unique_ptr<FakeAdService> ads;
};

}  // namespace vk::test
