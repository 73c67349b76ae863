#pragma once

// The hazards' scene part: the crossing, its pedestrians and the sand.
// The assembly (game/game_scene.cpp) builds them in the game's creation order.

#include "scene/scene_env.h"

namespace vk::game {

void registerHazardAssets(AssetCatalog& assets);
BuildPart buildHazardObjects;

}  // namespace vk::game
