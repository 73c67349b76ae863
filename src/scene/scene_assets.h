#pragma once

namespace vk {
class AssetCatalog;
}

namespace vk::game {

// The art, sound and music slots and the files behind them.
void registerSceneAssets(AssetCatalog& assets);

}  // namespace vk::game
