#pragma once

// The scene is built in parts, one per subsystem, each in its own file. Each
// part registers its asset slots and adds its objects.

#include "scene/game_scene.h"

namespace vk::game {

void registerMenuAssets(AssetCatalog& assets, int screenW, int screenH);
void buildMenuObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
void registerRunAssets(AssetCatalog& assets, int screenW, int screenH);
void buildRunObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);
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
// The end-of-run screen, its star rating and the rate-the-app prompt over it.
void registerEndOfRunAssets(AssetCatalog& assets, int screenW, int screenH);
void buildEndOfRunObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);

}  // namespace vk::game
