#pragma once

// The scene is built in parts, each in the folder of the subsystem whose
// objects it adds. Each part registers its asset slots and adds its objects;
// scene/game_scene.cpp calls them in the creation order.

#include "core/shared_state.h"
#include "scene/scene_env.h"

namespace vk {
class AssetCatalog;
class Scene;
}  // namespace vk

namespace vk::game {

void registerMenuAssets(AssetCatalog& assets, int screenW, int screenH);
void buildMenuObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
// The run's countdown (before the road, buildCountdownObjects), its read-out
// and the stop dialog (after it, buildRunObjects).
void registerRunAssets(AssetCatalog& assets, int screenW, int screenH);
void buildCountdownObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
void buildRunObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
void registerRoadAssets(AssetCatalog& assets);
void buildRoadObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
void registerHazardAssets(AssetCatalog& assets);
void buildHazardObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
void registerRoadsideAssets(AssetCatalog& assets);
void buildRoadsideObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
void registerPlayerAssets(AssetCatalog& assets, int screenW, int screenH);
void buildPlayerObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
void buildAdsObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
// Traffic uses the car sprites and the crash sound of the player's part.
void buildTrafficObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
void registerEffectsAssets(AssetCatalog& assets);
void buildEffectsObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
// The end-of-run screen and its star rating.
void registerEndOfRunAssets(AssetCatalog& assets);
void buildEndOfRunObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
// The rate-the-app prompt over the end-of-run screen.
void registerRatePromptAssets(AssetCatalog& assets);
void buildRatePromptObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);

}  // namespace vk::game
