#include "app/ad_frame.h"

#include "app/game.h"
#include "platform/ad_service.h"

namespace vk::app {

bool frameWithAds(Game& game, DemoAdService* demo, float dt, const RawInput& input) {
  if (demo) {
    demo->advance(dt);
    if (demo->interstitialShown()) {
      game.savePending();
      if (input.pointerPresses > 0) demo->closeInterstitial();
      return false;
    }
  }
  game.frame(dt, input);
  return true;
}

}  // namespace vk::app
