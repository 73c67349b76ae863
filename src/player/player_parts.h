#pragma once

// The player's scene part: the car, its shadow, ring and sound, the controls
// and the condition gauge.
// The assembly (game/game_scene.cpp) builds them in the game's creation order.

#include "scene/scene_env.h"

namespace vk::game {

void registerPlayerAssets(AssetCatalog& assets, int screenW, int screenH);
BuildPart buildPlayerObjects;

}  // namespace vk::game
