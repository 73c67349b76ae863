#include "app/game.h"

#include <stdexcept>

#include "core/run_end.h"
#include "core/saved_settings.h"
#include "platform/asset_check.h"
#include "platform/headless/headless_audio.h"
#include "platform/relayout.h"
#include "game/game_scene.h"
#include "run/end_game.h"

namespace vk::app {

bool readClipLengths(AssetCatalog& assets, const std::string& assetDir, std::string& error) {
  return loadClipLengths(assets, assetDir + "/sound", error);
}

// The seed is read from options_ because the parameter has been moved from by then; this relies on
// options_ being declared before random_.
Game::Game(GameOptions options) : options_(std::move(options)), random_(options_.seed) {
  game::registerGameAssets(assets_, options_.screenW, options_.screenH);
}

Game::~Game() = default;

bool Game::checkAssets(const std::string& assetDir, std::string& error, const ClipLengthLoader& clipLengths) {
  return clipLengths(assets_, assetDir, error) && checkArt(assets_, assetDir + "/art", error);
}

void Game::start(AudioDevice& audio, Device& device, AdService& ads) {
  store_ = options_.storage ? std::make_unique<SettingsStore>(options_.storage(), options_.warn)
                            : std::make_unique<SettingsStore>(options_.dataDir, options_.warn);
  startingSettings_ = store_->entries();
  game::SceneEnv env{options_.screenW, options_.screenH, audio, events_, options_.adAppKey};
  game::buildGameScene(scene_, assets_, shared_, env);
  engine_ = std::make_unique<Engine>(scene_, assets_,
                                     EngineServices{device, *store_, ads, audio, events_, random_},
                                     options_.screenW, options_.screenH);
  if (options_.shuffleOrder) engine_->shuffleOrder(options_.seed ^ 0x5DEECE66Dull);
  engine_->start();
  const char* rings[] = {"ExitGameYesFocus", "ExitGameNoFocus", "StopGameYesFocus", "StopGameNoFocus"};
  for (int i = 0; i < 4; ++i) answerRings_[i] = scene_.get(rings[i]).image();
}

void Game::resize(int screenW, int screenH) {
  if (screenW == options_.screenW && screenH == options_.screenH) return;
  AssetCatalog sized;
  game::registerGameAssets(sized, screenW, screenH);
  if (!assets_.takeArtSpecs(sized)) throw std::logic_error("the catalog for another screen has other slots");
  if (engine_) {
    // The scene built afresh at both sizes tells what it works out from the screen.
    AssetCatalog unsized;
    // options_ still holds the old size here, which is why it is updated only at the end.
    game::registerGameAssets(unsized, options_.screenW, options_.screenH);
    // Building a scene needs a sound device, a log and shared state; these throwaway ones keep the
    // two extra scenes apart from the running game's.
    HeadlessAudio audio(sized);
    EventLog events;
    game::SharedState sharedBefore{}, sharedAfter{};
    Scene before, after;
    game::buildGameScene(before, unsized, sharedBefore,
                         {options_.screenW, options_.screenH, audio, events, options_.adAppKey});
    game::buildGameScene(after, sized, sharedAfter, {screenW, screenH, audio, events, options_.adAppKey});
    if (!relayoutScene(scene_, before, after)) throw std::logic_error("the scene built afresh has other objects");
    engine_->resize(screenW, screenH);
  }
  options_.screenW = screenW;
  options_.screenH = screenH;
}

void Game::frame(float dt, const RawInput& input) {
  takeOutsideSettings();
  engine_->frame(dt, keys_.apply(input, shared_, options_.screenW, options_.screenH));
  // The ring shows with its dialog (it follows it) round the chosen answer.
  using A = game::KeyPointer::Answer;
  for (int dialog = 0; dialog < 2; ++dialog) {
    answerRings_[2 * dialog]->shown = keys_.chosen() == A::Yes;
    answerRings_[2 * dialog + 1]->shown = keys_.chosen() == A::No;
  }
}

void Game::savePending() {
  if (!store_) return;
  game::BasicModuleState& b = shared_.BasicModule;
  if (b.saveDan) {
    b.saveDan = false;
    game::SaveDannie(b, *store_);
  }
  // The end-of-run screen's record and count, as its tap will store them; the
  // screen itself stays as it is until the tap.
  if (game::runIsOver(shared_)) {
    game::BasicModuleState tapped = b;
    if (game::EndGame::storeRun(tapped)) game::SaveDannie(tapped, *store_);
  }
  store_->flush();
}

void Game::storedElsewhere() {
  if (!store_) return;
  store_->reload();
  takeOutsideSettings();
  store_->flush();
}

void Game::quitRefused() {
  if (!engine_) return;
  engine_->context().quitRefused();
  shared_.BasicModule.flagExitGame = false;
}

void Game::takeOutsideSettings() {
  // Only the menu takes them: a run keeps its car, its controls and the
  // record its end screen rates against; a save request not served yet
  // carries the game's own.
  game::BasicModuleState& b = shared_.BasicModule;
  if (b.faza_Game != game::kMenuPhase || b.saveDan || !store_->takeOutsideChanges()) return;
  game::TakeStoredSettings(b, *store_);
}

}  // namespace vk::app
