// The game's scene, assembled from every subsystem's part. The order of the
// build calls is the creation order, and so the order in which the scripts
// run each frame: this is the one place it is written.

#include "game/game_scene.h"

#include <memory>

#include "ads/ads_parts.h"
#include "core/basic_module.h"
#include "core/contact_kind.h"
#include "effects/effects_parts.h"
#include "hazards/hazards_parts.h"
#include "menu/menu_parts.h"
#include "platform/asset_catalog.h"
#include "platform/scene.h"
#include "player/player_parts.h"
#include "road/road_parts.h"
#include "run/run_parts.h"
#include "scene/world_layout.h"
#include "traffic/traffic_parts.h"

namespace vk::game {

void registerGameAssets(AssetCatalog& assets, int screenW, int screenH) {
  assets.addClip("clickSound", {"clickSound.wav"});
  registerMenuAssets(assets, screenW, screenH);
  registerRoadAssets(assets);
  registerRunAssets(assets, screenW, screenH);
  registerHazardAssets(assets);
  registerRoadsideAssets(assets);
  registerPlayerAssets(assets, screenW, screenH);
  registerEffectsAssets(assets);
  registerEndOfRunAssets(assets);
  registerRatePromptAssets(assets);
  registerRecordLineAssets(assets);
}

void buildGameScene(Scene& scene, const AssetCatalog& assets, SharedState& shared,
                    const SceneEnv& env) {
  scene.camera = kWorldCamera;
  // Overlap handlers tell objects apart by the kind their name gives them.
  scene.whenComplete(tagContacts);

  GameObject& keeper = scene.add("BasicModule");
  keeper.attach(std::make_unique<BasicModule>(shared));

  buildMenuObjects(scene, assets, shared, env);
  // The countdown before the road: in the creation order the road already
  // drives in the frame that ends the countdown.
  buildCountdownObjects(scene, assets, shared, env);
  buildRoadObjects(scene, assets, shared, env);
  buildRecordLineObjects(scene, assets, shared, env);
  buildRunObjects(scene, assets, shared, env);
  buildHazardObjects(scene, assets, shared, env);
  buildRoadsideObjects(scene, assets, shared, env);
  buildPlayerObjects(scene, assets, shared, env);
  buildTrafficObjects(scene, assets, shared, env);
  buildEffectsObjects(scene, assets, shared, env);
  buildEndOfRunObjects(scene, assets, shared, env);
  buildRatePromptObjects(scene, assets, shared, env);
  // Last in the creation order: requests raised in a frame are served in it.
  buildAdsObjects(scene, assets, shared, env);
}

}  // namespace vk::game
