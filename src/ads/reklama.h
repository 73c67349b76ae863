#pragma once

#include <string>

#include "core/game_script.h"

namespace vk::game {

// The one script that talks to the advertising service. At start it marks
// the game as directed at children and initialises the service; in every
// frame, in every phase, it serves the requests raised in BuferCJ, each
// exactly once and in a fixed order, and refreshes the two loaded flags.
// Without an application key the service is never initialised and loads
// nothing, so the game plays without advertising.
class Reklama : public GameScript {
 public:
  // The set of ad types the game uses: interstitial and banner.
  static constexpr int kAdTypes = 7;

  Reklama(SharedState& shared, std::string appKey) : GameScript(shared), appKey_(std::move(appKey)) {}

  void perFrame(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override { InitReklama(ctx); }
  void InitReklama(Context& ctx);

  std::string appKey_;
};

}  // namespace vk::game
