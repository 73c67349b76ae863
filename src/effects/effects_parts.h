#pragma once

// The effects' scene part: the explosion and the smoke.
// The assembly (game/game_scene.cpp) builds them in the game's creation order.

#include "scene/scene_env.h"

namespace vk::game {

void registerEffectsAssets(AssetCatalog& assets);
BuildPart buildEffectsObjects;

}  // namespace vk::game
