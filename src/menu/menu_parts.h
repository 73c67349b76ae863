#pragma once

// The menu's scene parts: the menu itself and the rate-the-app prompt over
// the end-of-run screen.
// The assembly (game/game_scene.cpp) builds them in the game's creation order.

#include "scene/scene_env.h"

namespace vk::game {

void registerMenuAssets(AssetCatalog& assets, int screenW, int screenH);
BuildPart buildMenuObjects;

void registerRatePromptAssets(AssetCatalog& assets);
BuildPart buildRatePromptObjects;

}  // namespace vk::game
