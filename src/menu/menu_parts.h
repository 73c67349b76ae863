#pragma once

// The menu's scene parts: the menu itself and the rate-the-app prompt over
// the end-of-run screen.
// game/game_scene.cpp builds the parts in the game's creation order.

#include "core/shared_state.h"
#include "scene/scene_env.h"

namespace vk {
class AssetCatalog;
class Scene;
}  // namespace vk

namespace vk::game {

void registerMenuAssets(AssetCatalog& assets, int screenW, int screenH);
void buildMenuObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);

void registerRatePromptAssets(AssetCatalog& assets);
void buildRatePromptObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);

}  // namespace vk::game
