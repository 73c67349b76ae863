#pragma once

// Fixtures for the run: a whole game started with the menu's start button,
// and a small scene of a few parts of the game with objects the test adds.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "core/contact_kind.h"
#include "core/shared_state.h"
#include "game/game_scene.h"
#include "platform/ad_service.h"
#include "platform/asset_catalog.h"
#include "platform/asset_check.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_device.h"
#include "platform/overriding_device.h"
#include "platform/scene.h"
#include "platform/settings_store.h"
#include "support/test_game.h"

namespace vk::test {

// How many sounds of a clip were asked for ("oneshot", "play" or "stop").
inline int countSounds(const EventLog& log, const std::string& clip, const std::string& detail = "oneshot") {
  int n = 0;
  for (const Event& e : log.events()) n += e.kind == Event::Kind::Sound && e.clip == clip && e.detail == detail;
  return n;
}

// A whole game that has shown its menu for one frame.
class RunGame : public TestGame {
 public:
  explicit RunGame(const TestGameOptions& o = {}) : TestGame(o) { frames(1); }

  float w() const { return static_cast<float>(game->options().screenW); }
  float h() const { return static_cast<float>(game->options().screenH); }

  // A tap on the menu's start button; the run begins in this frame.
  void pressStart(float dt = 1.0f / 60.0f) {
    input.pointerDown(0.5f * w(), 0.11f * h());
    input.pointerUp();
    frames(1, dt);
  }
  // A quick press of the back key before the next frame.
  void backKey() {
    input.backDown();
    input.backUp();
  }
  void hold(float fx, float fy) { input.pointerDown(fx * w(), fy * h()); }
  void release() { input.pointerUp(); }
  // A press and its release at fractions of the screen before one frame.
  void tap(float fx, float fy) {
    hold(fx, fy);
    release();
    frames(1);
  }

  bool endOfRunShown() { return label("EndGame").shown; }
  // Frames until the end-of-run screen shows; false when it has not after `limit`.
  bool untilEndOfRun(int limit = 2000, float dt = 1.0f / 60.0f) {
    for (int i = 0; i < limit && !endOfRunShown(); ++i) frames(1, dt);
    return endOfRunShown();
  }

  template <class S>
  S& script(const std::string& name) {
    return static_cast<S&>(*scene().get(name).script());
  }
  const TextLabel& label(const std::string& name) { return *scene().get(name).label(); }
  const SpriteRenderer& sprite(const std::string& name) { return *scene().get(name).sprite(); }
  std::string spriteName(const std::string& name) {
    const SpriteRenderer& s = sprite(name);
    return s.sprite == kNoAsset ? "" : game->assets().spriteName(s.sprite);
  }
  int sounds(const std::string& clip, const std::string& detail = "oneshot") {
    return countSounds(game->events(), clip, detail);
  }
};

// A scene of only some parts of the game, without the keeper of the shared
// state, so nothing changes a value the test sets unless the parts do.
// Objects the test adds before start() take part in the overlaps. The
// scripts run in a new order every frame.
class PartScene {
 public:
  using Part = game::BuildPart*;

  explicit PartScene(std::initializer_list<Part> parts, int screenW = 480, int screenH = 800,
                     std::uint64_t seed = 5)
      : assets(gameAssets()), random(seed), screenW_(screenW), screenH_(screenH), shuffleSeed_(seed * 31 + 1) {
    const game::SceneEnv env{screenW, screenH, audio, events, {}};  // no advertising
    scene.whenComplete(game::tagContacts);
    for (Part part : parts) part(scene, assets, shared, env);
    // As the saved settings of a first start would have them.
    game::BasicModuleState& b = shared.BasicModule;
    b.tipCar = b.cvetCar = b.controlCar = b.soundOn = 1;
    device.setLanguage("English");
    device.setNetwork(false);
  }

  // Every slot of the game with the clips' lengths, read once per process.
  static const AssetCatalog& gameAssets() {
    static const AssetCatalog catalog = [] {
      AssetCatalog c;
      game::registerGameAssets(c);
      std::string error;
      if (!loadClipLengths(c, assetDir() + "/sound", error)) ADD_FAILURE() << error;
      return c;
    }();
    return catalog;
  }

  // An object with a trigger box of w x h world units centred at (x, y).
  GameObject& addToucher(const std::string& name, float x, float y, float w = 200.0f, float h = 300.0f) {
    GameObject& o = scene.add(name);
    o.transform.x = x;
    o.transform.y = y;
    o.addBox().size = {w, h};
    return o;
  }

  void start() {
    engine = std::make_unique<Engine>(scene, assets, EngineServices{device, store, ads, audio, events, random},
                                      screenW_, screenH_);
    engine->shuffleOrder(shuffleSeed_);
    engine->start();
  }
  // Frames of 0.02 s run exactly one physics step each.
  void frames(int count, float dt = 0.02f) {
    for (int i = 0; i < count; ++i) engine->frame(dt, input.take());
  }

  // Physics steps alone: the overlap handlers without any per-frame step.
  void steps(int count) {
    for (int i = 0; i < count; ++i) engine->physicsStep();
  }

  int width() const { return screenW_; }
  int height() const { return screenH_; }
  game::BasicModuleState& bm() { return shared.BasicModule; }
  template <class S>
  S& script(const std::string& name) {
    return static_cast<S&>(*scene.get(name).script());
  }
  std::string spriteName(const std::string& name) {
    const SpriteRenderer& s = *scene.get(name).sprite();
    return s.sprite == kNoAsset ? "" : assets.spriteName(s.sprite);
  }
  int sounds(const std::string& clip, const std::string& detail = "oneshot") {
    return countSounds(events, clip, detail);
  }

  AssetCatalog assets;
  game::SharedState shared{};
  Scene scene;
  // In English, with no network, as the test game's.
  HeadlessDevice host;
  OverridingDevice device{host};
  SettingsStore store{""};
  EventLog events;
  NullAdService ads;
  HeadlessAudio audio{assets};
  Random random;
  InputCollector input;
  std::unique_ptr<Engine> engine;

 private:
  int screenW_;
  int screenH_;
  std::uint64_t shuffleSeed_;
};

}  // namespace vk::test
