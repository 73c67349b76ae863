#include "scene/game_scene.h"

#include <memory>

#include "core/basic_module.h"
#include "platform/asset_catalog.h"
#include "platform/scene.h"
#include "scene/scene_assets.h"

namespace vk::game {

void registerGameAssets(AssetCatalog& assets) { registerSceneAssets(assets); }

void buildGameScene(Scene& scene, const AssetCatalog& assets, SharedState& shared,
                    const SceneEnv& env) {
  (void)assets;
  (void)env;
  scene.camera = Camera{0.0f, 0.0f, 800.0f};

  GameObject& keeper = scene.add("BasicModule");
  keeper.attach(std::make_unique<BasicModule>(shared));
}

}  // namespace vk::game
