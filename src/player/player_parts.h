#pragma once

// The player's scene part: the car, its shadow, ring and sound, the controls
// and the condition gauge.
// game/game_scene.cpp builds the parts in the game's creation order.

#include "core/shared_state.h"
#include "scene/scene_env.h"

namespace vk {
class AssetCatalog;
class Scene;
}  // namespace vk

namespace vk::game {

void registerPlayerAssets(AssetCatalog& assets, int screenW, int screenH);
void buildPlayerObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);

}  // namespace vk::game
