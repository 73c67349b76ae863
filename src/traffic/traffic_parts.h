#pragma once

// The traffic's scene part: the twelve cars and their shadows. It registers
// nothing: the cars use the player part's car sprites and crash sound.
// The assembly (game/game_scene.cpp) builds them in the game's creation order.

#include "scene/scene_env.h"

namespace vk::game {

BuildPart buildTrafficObjects;

}  // namespace vk::game
