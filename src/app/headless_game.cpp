#include "app/headless_game.h"

namespace vk::app {

HeadlessGame::HeadlessGame(const GameOptions& options, Ads kind) : game(std::make_unique<Game>(options)) {
  if (kind == Ads::Demo) {
    auto demo = std::make_unique<DemoAdService>(game->events());
    demo_ = demo.get();
    overlay_ = std::make_unique<DemoAdsOverlay>(*demo_);
    ads = std::move(demo);
  } else {
    ads = std::make_unique<FakeAdService>(game->events());
  }
}

bool HeadlessGame::load(const std::string& assetDir, std::string& error) {
  if (!game->checkAssets(assetDir, error)) return false;
  audio = std::make_unique<HeadlessAudio>(game->assets());
  return true;
}

}  // namespace vk::app
