#pragma once

// The traffic's scene part: the twelve cars and their shadows. It registers
// nothing: the cars use the player part's car sprites and crash sound.
// game/game_scene.cpp builds the parts in the game's creation order.

#include "core/shared_state.h"
#include "scene/scene_env.h"

namespace vk {
class AssetCatalog;
class Scene;
}  // namespace vk

namespace vk::game {

void buildTrafficObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);

}  // namespace vk::game
