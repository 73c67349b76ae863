// The advertising: one script between the game's requests and the service.

#include <memory>

#include "ads/reklama.h"
#include "platform/scene.h"
#include "scene/scene_parts.h"

namespace vk::game {

void buildAdsObjects(Scene& scene, const AssetCatalog&, SharedState& shared, const SceneEnv& env) {
  scene.add("Reklama").attach(std::make_unique<Reklama>(shared, env.adAppKey));
}

}  // namespace vk::game
