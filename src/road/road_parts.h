#pragma once

// The road's scene parts: the road's stretches, the record line across it and
// the roadside (houses, trees, the embankment).
// The assembly (game/game_scene.cpp) builds them in the game's creation order.

#include "scene/scene_env.h"

namespace vk::game {

void registerRoadAssets(AssetCatalog& assets);
BuildPart buildRoadObjects;

void registerRecordLineAssets(AssetCatalog& assets);
BuildPart buildRecordLineObjects;

void registerRoadsideAssets(AssetCatalog& assets);
BuildPart buildRoadsideObjects;

}  // namespace vk::game
