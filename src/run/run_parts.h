#pragma once

// The run's scene parts: the countdown (built before the road), the read-out
// and the stop dialog (after it), and the end-of-run screen with its stars.
// The assembly (game/game_scene.cpp) builds them in the game's creation order.

#include "scene/scene_env.h"

namespace vk::game {

void registerRunAssets(AssetCatalog& assets, int screenW, int screenH);
BuildPart buildCountdownObjects;
BuildPart buildRunObjects;

void registerEndOfRunAssets(AssetCatalog& assets);
BuildPart buildEndOfRunObjects;

}  // namespace vk::game
