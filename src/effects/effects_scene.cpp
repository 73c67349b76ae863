// The explosion over a wrecked car and the pool of smoke puffs.

#include "effects/effects_parts.h"

#include <memory>
#include <string>

#include "effects/smok1.h"
#include "effects/vzriv.h"
#include "scene/scene_helpers.h"
#include "scene/world_layout.h"

namespace vk::game {
namespace {

constexpr float kExplosionSize = 170.0f;
constexpr float kPuffSize = 60.0f;  // at scale 1; puffs grow to about 1.7

std::string explosionFile(int picture) {
  return std::string("explosion_") + (picture < 10 ? "0" : "") + std::to_string(picture) + ".svg";
}

}  // namespace

void registerEffectsAssets(AssetCatalog& assets) {
  for (int i = 0; i < Vzriv::kPictures; ++i)
    assets.addSprite("vzriv_" + std::to_string(i), {{explosionFile(i), {}}, {kExplosionSize, kExplosionSize}});
  assets.addSprite("Smok", {{"smoke.svg", {}}, {kPuffSize, kPuffSize}});
  assets.addClip("Vzriv", {"Vzriv.wav"});
}

void buildEffectsObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env) {
  // The puffs start hidden, as the smoke's latch starts off; each is shown
  // when it is emitted.
  Smok1::Puffs puffs{};
  for (int i = 0; i < Smok1::kPuffs; ++i) {
    GameObject& puff = scene.add("Smok_" + std::to_string(i));
    puff.transform = {0.0f, -500.0f, world_depth::kSmoke};
    SpriteRenderer& sr = puff.addSprite();
    sr.sprite = assets.sprite("Smok");
    sr.enabled = false;
    puffs[static_cast<size_t>(i)] = &puff;
  }
  scene.add("Smok1").attach(std::make_unique<Smok1>(shared, puffs));

  // Shown at start, as its latch starts on; the first menu frame hides it.
  GameObject& explosion = scene.add("Vzriv");
  explosion.transform = {0.0f, -200.0f, world_depth::kExplosion};
  Vzriv::Pictures pictures{};
  for (int i = 0; i < Vzriv::kPictures; ++i)
    pictures[static_cast<size_t>(i)] = assets.sprite("vzriv_" + std::to_string(i));
  explosion.addSprite().sprite = pictures[0];
  addSoundSource(explosion, assets, env);
  explosion.attach(std::make_unique<Vzriv>(shared, assets.clip("Vzriv"), pictures));
}

}  // namespace vk::game
