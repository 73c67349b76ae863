// The road: eight segment objects, two slots of the four kinds, of which the
// road's script shows one kind in each slot.

#include "road/road_parts.h"

#include <array>
#include <memory>
#include <string>

#include "platform/asset_catalog.h"
#include "platform/scene.h"
#include "road/doroga.h"
#include "scene/world_layout.h"

namespace vk::game {
namespace {

// Segment kinds 1 ... 4: sprite slot (and object stem) and art file.
struct SegmentArt {
  const char* slot;
  const char* file;
};
constexpr std::array<SegmentArt, 4> kSegments{{
    {"Asfalt", "road_asphalt.svg"},
    {"Grunt", "road_gravel.svg"},
    {"Asfalt_Grunt", "road_asphalt_gravel.svg"},
    {"Grunt_Asfalt", "road_gravel_asphalt.svg"},
}};

constexpr float kSegmentSize = 800.0f;

Doroga::Slot addSegments(Scene& scene, const AssetCatalog& assets, int slot) {
  Doroga::Slot objects{};
  for (size_t k = 0; k < kSegments.size(); ++k) {
    GameObject& o = scene.add(std::string(kSegments[k].slot) + "_" + std::to_string(slot));
    o.transform = {0.0f, slot == 1 ? 0.0f : kSegmentSize, world_depth::kRoad};
    SpriteRenderer& sr = o.addSprite();
    sr.sprite = assets.sprite(kSegments[k].slot);
    sr.enabled = false;  // the road shows only in a run
    objects[k] = &o;
  }
  return objects;
}

}  // namespace

void registerRoadAssets(AssetCatalog& assets) {
  // The road pieces are rasterised at half the screen's resolution: they are
  // the largest pictures by far (four screen-high squares) and grain and broad
  // paint survive the stretch, while the start takes half as long and the
  // textures a quarter of the memory.
  constexpr float kRoadResolution = 0.5f;
  for (const SegmentArt& s : kSegments)
    assets.addSprite(s.slot, {{s.file, {}}, {kSegmentSize, kSegmentSize}, {0.0f, 0.0f}, 1.0f, kRoadResolution});
}

void buildRoadObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv&) {
  const Doroga::Slot slot1 = addSegments(scene, assets, 1);
  const Doroga::Slot slot2 = addSegments(scene, assets, 2);
  scene.add("Doroga").attach(std::make_unique<Doroga>(shared, slot1, slot2));
}

}  // namespace vk::game
