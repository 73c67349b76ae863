#include "app/headless_game.h"

#include <utility>

namespace vk::app {

StandInAds::StandInAds(bool demo, EventLog& events) {
  if (demo) {
    auto service = std::make_unique<DemoAdService>(events);
    demo_ = service.get();
    overlay_ = std::make_unique<DemoAdsOverlay>(*demo_);
    service_ = std::move(service);
  } else {
    service_ = std::make_unique<FakeAdService>(events);
  }
}

HeadlessGame::HeadlessGame(const GameOptions& options, Ads kind, HeadlessHost h)
    : host(std::move(h.device)),
      game(std::make_unique<Game>(options)),
      clipLengths_(std::move(h.clipLengths)),
      ads_(kind == Ads::Demo, game->events()) {}

bool HeadlessGame::load(const std::string& assetDir, std::string& error) {
  if (!game->checkAssets(assetDir, error, clipLengths_)) return false;
  audio = std::make_unique<HeadlessAudio>(game->assets());
  return true;
}

}  // namespace vk::app
