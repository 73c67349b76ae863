#pragma once

#include "scene/scene_env.h"

namespace vk::game {

// Every sprite, picture and clip slot of the game, rasterised for a screen of
// this size.
void registerGameAssets(AssetCatalog& assets, int screenW = 480, int screenH = 800);

// Every object of the game with its components, layout and script, in
// creation order. The assets must have been registered.
void buildGameScene(Scene& scene, const AssetCatalog& assets, SharedState& shared,
                    const SceneEnv& env);

}  // namespace vk::game
