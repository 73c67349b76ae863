// The trigger-box pass of a busy frame: as many boxes as a full run has (the
// player's car, twelve traffic cars and their sensors, five pedestrians, the
// sand patch, two houses, two ramps and some spare), in a scene of their own.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/ad_service.h"
#include "platform/asset_catalog.h"
#include "platform/device.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/headless/headless_audio.h"
#include "platform/scene.h"
#include "platform/script.h"
#include "platform/settings_store.h"

namespace {

class Counts : public vk::Script {
 public:
  void onOverlap(vk::Context&, vk::GameObject&, float) override { ++calls; }
  long calls = 0;
};

class Still : public vk::Device {
 public:
  std::string languageName() override { return "English"; }
  bool networkReachable() override { return false; }
  void openAddress(const std::string&) override {}
};

void BM_PhysicsStepOf40Boxes(benchmark::State& state) {
  vk::Scene scene;
  vk::AssetCatalog assets;
  vk::Random place(9);
  for (int i = 0; i < 40; ++i) {
    vk::GameObject& o = scene.add("box" + std::to_string(i));
    o.transform.x = static_cast<float>(place.range(-200, 200));
    o.transform.y = static_cast<float>(place.range(-400, 1000));
    o.transform.rotation = static_cast<float>(place.range(-45, 45));
    o.transform.scaleX = o.transform.scaleY = 150;
    o.addBox().size = {0.3f, 0.7f};
    o.attach(std::make_unique<Counts>());
  }
  Still device;
  vk::SettingsStore store("");
  vk::NullAdService ads;
  vk::HeadlessAudio audio(assets);
  vk::EventLog events;
  vk::Random random(1);
  vk::Engine engine(scene, assets, vk::EngineServices{device, store, ads, audio, events, random}, 1080, 1920);
  engine.start();
  for (auto _ : state) engine.frame(0.02f, {});  // one physics step a frame
}
BENCHMARK(BM_PhysicsStepOf40Boxes)->Unit(benchmark::kMicrosecond);

}  // namespace
