#pragma once

// The hazards' scene part: the crossing, its pedestrians and the sand.
// game/game_scene.cpp builds the parts in the game's creation order.

#include "core/shared_state.h"
#include "scene/scene_env.h"

namespace vk {
class AssetCatalog;
class Scene;
}  // namespace vk

namespace vk::game {

void registerHazardAssets(AssetCatalog& assets);
void buildHazardObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);

}  // namespace vk::game
