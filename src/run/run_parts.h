#pragma once

// The run's scene parts: the countdown (built before the road), the read-out
// and the stop dialog (after it), and the end-of-run screen with its stars.
// game/game_scene.cpp builds the parts in the game's creation order.

#include "core/shared_state.h"
#include "scene/scene_env.h"

namespace vk {
class AssetCatalog;
class Scene;
}  // namespace vk

namespace vk::game {

void registerRunAssets(AssetCatalog& assets, int screenW, int screenH);
void buildCountdownObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
void buildRunObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);

void registerEndOfRunAssets(AssetCatalog& assets);
void buildEndOfRunObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);

}  // namespace vk::game
