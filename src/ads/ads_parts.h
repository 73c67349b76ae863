#pragma once

// The advertising scene part.
// The assembly (game/game_scene.cpp) builds them in the game's creation order.

#include "scene/scene_env.h"

namespace vk::game {

BuildPart buildAdsObjects;

}  // namespace vk::game
