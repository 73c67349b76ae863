#pragma once

#include "platform/input.h"

namespace vk {
class DemoAdService;
}

namespace vk::app {

class Game;

// One frame of the game as a player of the demonstration advertising sees
// it: while its interstitial covers the screen the game stands still, as
// behind a real one, the frame's time goes to the interstitial and a press
// closes it. Without the demonstration service (nullptr) it is the game's
// frame. True when the game ran the frame.
bool frameWithAds(Game& game, DemoAdService* demo, float dt, const RawInput& input);

}  // namespace vk::app
