#pragma once

#include <string>
#include <vector>

namespace vk {

// Sprites, screen pictures and sound clips are referred to by small integers
// handed out by the AssetCatalog; kNoAsset means "none".
using SpriteId = int;
using PictureId = int;
using ClipId = int;
constexpr int kNoAsset = -1;

}  // namespace vk
