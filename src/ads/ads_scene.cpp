// The advertising: one script between the game's requests and the service.

#include "ads/ads_parts.h"

#include <memory>

#include "ads/reklama.h"
#include "platform/scene.h"

namespace vk::game {

void buildAdsObjects(Scene& scene, const AssetCatalog&, SharedState& shared, const SceneEnv& env) {
  scene.add("Reklama").attach(std::make_unique<Reklama>(shared, env.adAppKey));
}

}  // namespace vk::game
