#include "scene/game_scene.h"

#include <memory>

#include "core/basic_module.h"
#include "core/contact_kind.h"
#include "platform/asset_catalog.h"
#include "platform/scene.h"
#include "scene/scene_parts.h"
#include "scene/world_layout.h"

namespace vk::game {

void registerGameAssets(AssetCatalog& assets, int screenW, int screenH) {
  assets.addClip("clickSound", {"clickSound.wav"});
  registerMenuAssets(assets, screenW, screenH);
  registerRunAssets(assets, screenW, screenH);
  registerHazardAssets(assets);
  registerRoadsideAssets(assets);
  registerPlayerAssets(assets, screenW, screenH);
  registerEffectsAssets(assets);
  registerEndOfRunAssets(assets, screenW, screenH);
}

void buildGameScene(Scene& scene, const AssetCatalog& assets, SharedState& shared,
                    const SceneEnv& env) {
  scene.camera = kWorldCamera;
  // Overlap handlers tell objects apart by the kind their name gives them.
  scene.whenComplete(tagContacts);

  GameObject& keeper = scene.add("BasicModule");
  keeper.attach(std::make_unique<BasicModule>(shared));

  buildMenuObjects(scene, assets, shared, env);
  buildRunObjects(scene, assets, shared, env);
  buildHazardObjects(scene, assets, shared, env);
  buildRoadsideObjects(scene, assets, shared, env);
  buildPlayerObjects(scene, assets, shared, env);
  buildTrafficObjects(scene, assets, shared, env);
  buildEffectsObjects(scene, assets, shared, env);
  buildEndOfRunObjects(scene, assets, shared, env);
  // Last in the creation order: requests raised in a frame are served in it.
  buildAdsObjects(scene, assets, shared, env);
}

}  // namespace vk::game
