#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/build_settings.h"
#include "core/shared_state.h"
#include "keys/key_pointer.h"
#include "platform/asset_catalog.h"
#include "platform/engine.h"
#include "platform/events.h"
#include "platform/random.h"
#include "platform/scene.h"
#include "platform/settings_store.h"

namespace vk {
class AdService;
class AudioDevice;
class Device;
}  // namespace vk

namespace vk::app {

// How a game has the lengths of its clips, which it needs from the start:
// given the asset folder, records them in the catalog; false, with `error`
// naming the file, when it cannot.
using ClipLengthLoader = std::function<bool(AssetCatalog& assets, const std::string& assetDir, std::string& error)>;
// From the clips themselves, under `assetDir`/sound.
bool readClipLengths(AssetCatalog& assets, const std::string& assetDir, std::string& error);

struct GameOptions {
  int screenW = 480;
  int screenH = 800;
  // The advertising service's application key: the build's.
  std::string adAppKey = build::kAdAppKey;
  std::uint64_t seed = 1;
  std::string dataDir;  // empty: settings in memory only
  // Where the settings are kept when the platform has no folder for them
  // (the browser's localStorage); when set, dataDir is not used.
  std::function<std::unique_ptr<SettingsStorage>()> storage;
  bool shuffleOrder = false;
  SettingsStore::Warn warn;  // where store problems are reported; stderr when empty
};

// One game: its shared state, assets, scene, settings and frame loop. Nothing
// global, so several games can run side by side in one process.
class Game {
 public:
  // Registers every asset slot; touches nothing on disk.
  explicit Game(GameOptions options);
  ~Game();

  AssetCatalog& assets() { return assets_; }
  const AssetCatalog& assets() const { return assets_; }
  // Has the clip lengths and checks that every picture can be built.
  bool checkAssets(const std::string& assetDir, std::string& error,
                   const ClipLengthLoader& clipLengths = readClipLengths);

  // Opens the settings, builds the scene on these services and runs the
  // start steps. The services must outlive the game.
  void start(AudioDevice& audio, Device& device, AdService& ads);
  // Lays the game out for a screen of w x h pixels (a window resized or made
  // full screen): the pictures' sizes, the scene's layout and the scripts'.
  // What is being played goes on as it was. Before start() it only changes
  // the size the game will start at.
  void resize(int screenW, int screenH);

  // One frame of this input; keys and the gamepad stand in for the pointer
  // where they ask for what a finger does (keys/key_pointer.h).
  void frame(float dt, const RawInput& input);
  // Serves a save request the keeper has not served yet (it does in its next
  // frame) and writes the store: whenever no next frame may come, on exit,
  // in the background and behind an interstitial. On the end-of-run screen
  // that is also what its tap will store (a new record), so a game closed
  // there keeps it.
  void savePending();
  // Another game saved into the store (the browser's storage event): its
  // values are merged in, and the menu takes them into play (now, or when it
  // comes back); a record of this game's larger than the stored one is
  // written back.
  void storedElsewhere();
  // The quit asked for could not be done (the browser keeps the page): the
  // game plays on in the menu with the quit dialog closed.
  void quitRefused();

  game::SharedState& shared() { return shared_; }
  const game::SharedState& shared() const { return shared_; }
  Scene& scene() { return scene_; }
  const Scene& scene() const { return scene_; }
  // What the game asked of the devices; whoever reads it empties it.
  EventLog& events() { return events_; }
  const EventLog& events() const { return events_; }
  SettingsStore& store() { return *store_; }
  // The stored settings as start() found them, before the game read them.
  const std::vector<std::pair<std::string, int>>& startingSettings() const { return startingSettings_; }
  const SettingsStore& store() const { return *store_; }
  Engine& engine() { return *engine_; }
  bool quitRequested() const { return engine_ && engine_->quitRequested(); }
  const GameOptions& options() const { return options_; }

 private:
  void takeOutsideSettings();

  GameOptions options_;
  game::SharedState shared_{};
  AssetCatalog assets_;
  Scene scene_;
  EventLog events_;
  Random random_;
  std::unique_ptr<SettingsStore> store_;
  std::vector<std::pair<std::string, int>> startingSettings_;
  std::unique_ptr<Engine> engine_;
  game::KeyPointer keys_;
  // The rings round the dialogs' answers: quit YES, NO, stop YES, NO.
  ScreenImage* answerRings_[4] = {};
};

}  // namespace vk::app
