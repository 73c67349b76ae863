#pragma once

// The road's scene parts: the road's stretches and the roadside (houses, trees,
// the embankment).
// game/game_scene.cpp builds the parts in the game's creation order.

#include "core/shared_state.h"
#include "scene/scene_env.h"

namespace vk {
class AssetCatalog;
class Scene;
}  // namespace vk

namespace vk::game {

void registerRoadAssets(AssetCatalog& assets);
void buildRoadObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);

void registerRoadsideAssets(AssetCatalog& assets);
void buildRoadsideObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);

}  // namespace vk::game
