/*
 * Registers the click sound, which buildRunObjects fetches for the stop dialog.
 */
#include "scene/scene_assets.h"

#include "platform/asset_catalog.h"

namespace vk::game {

void registerSceneAssets(AssetCatalog& assets) {
  assets.addClip("clickSound", {"clickSound.wav"});
}

}  // namespace vk::game
