// The road's hazards: the zebra crossing, the sand patch, and the five
// pedestrians of a crossing with their shadows.

#include "hazards/hazards_parts.h"

#include <array>
#include <memory>
#include <string>

#include "hazards/chel.h"
#include "hazards/chel_t.h"
#include "hazards/perehod.h"
#include "hazards/pesok.h"
#include "scene/scene_helpers.h"
#include "scene/world_layout.h"

namespace vk::game {
namespace {

// The hair of a pedestrian's look: the gradient's light and dark ends and a
// streak of shine.
struct Hair {
  const char* colour;
  const char* dark;
  const char* light;
};

// Five looks, one a member: a jacket of the palette's paints and a hair colour.
struct PedestrianLook {
  int jacket;  // paint 1 ... 4
  Hair hair;
};
constexpr std::array<PedestrianLook, kPedestrians> kLooks{{
    {1, {"#3A3A40", "#141418", "#5E5E66"}},  // red jacket, black hair
    {3, {"#E8C872", "#B08A36", "#F6E2A6"}},  // blue jacket, fair hair
    {2, {"#8A5A36", "#3E2414", "#B07A4E"}},  // yellow jacket, brown hair
    {4, {"#D2733A", "#8A3A16", "#E89A62"}},  // green jacket, red hair
    {1, {"#B8B8BC", "#77777E", "#DCDCE0"}},  // red jacket, grey hair
}};

// The pictures of a pedestrian: standing upright, thrown to the left and to
// the right, all 26 x 26 top views.
struct Pose {
  const char* slot;  // with the member's number
  const char* file;
};
constexpr std::array<Pose, 3> kPoses{{
    {"Chel_S", "ped_standing.svg"},
    {"Chel_L", "ped_thrown_left.svg"},
    {"Chel_P", "ped_thrown_right.svg"},
}};
constexpr Vec2 kPedestrianSize{26.0f, 26.0f};
constexpr Vec2 kPedestrianBox{22.0f, 22.0f};
constexpr Vec2 kCrossingSize{420.0f, 90.0f};  // across the whole carriageway
constexpr Vec2 kSandSize{140.0f, 90.0f};
constexpr Vec2 kSandBox{120.0f, 70.0f};

std::string poseSlot(const Pose& pose, int member) { return pose.slot + std::to_string(member); }

SvgRecipe dressed(const char* file, const PedestrianLook& look) {
  SvgRecipe r = painted(file, look.jacket);
  r.substitutions.push_back({"{{HAIR}}", look.hair.colour});
  r.substitutions.push_back({"{{HAIR_DARK}}", look.hair.dark});
  r.substitutions.push_back({"{{HAIR_LIGHT}}", look.hair.light});
  return r;
}

SpriteSpec flat(SvgRecipe svg, Vec2 size) { return {std::move(svg), size, {0.0f, 0.0f}, 1.0f}; }

}  // namespace

void registerHazardAssets(AssetCatalog& assets) {
  assets.addSprite("Perehod", flat({"crossing.svg", {}}, kCrossingSize));
  assets.addSprite("Pesok", flat({"sand.svg", {}}, kSandSize));
  for (int member = 1; member <= kPedestrians; ++member)
    for (const Pose& pose : kPoses)
      assets.addSprite(poseSlot(pose, member),
                       flat(dressed(pose.file, kLooks[static_cast<size_t>(member - 1)]), kPedestrianSize));
  assets.addSprite("Chel_T", flat({"ped_shadow.svg", {}}, kPedestrianSize));
  for (int n = 1; n <= Chel::kScreams; ++n)
    assets.addClip("ChelUdar" + std::to_string(n), {"ChelUdar" + std::to_string(n) + ".wav"});
}

void buildHazardObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env) {
  // Run-phase items start hidden: their latches start off. Everything waits
  // parked below the screen.
  GameObject& crossing = scene.add("Perehod");
  crossing.transform = {0.0f, Perehod::kParkedY, world_depth::kRoadMarks};
  crossing.addSprite() = {assets.sprite("Perehod"), false};
  crossing.attach(std::make_unique<Perehod>(shared));

  GameObject& sand = scene.add("Pesok");
  sand.transform = {0.0f, Pesok::kRestY, world_depth::kRoadMarks};
  sand.addSprite() = {assets.sprite("Pesok"), false};
  TriggerBox& patch = sand.addBox();
  patch.size = kSandBox;
  patch.layer = box_layer::kHazards;
  sand.attach(std::make_unique<Pesok>(shared));

  Chel::Screams screams{};
  for (int n = 1; n <= Chel::kScreams; ++n)
    screams[static_cast<size_t>(n - 1)] = assets.clip("ChelUdar" + std::to_string(n));
  const SpriteId shadowSprite = assets.sprite("Chel_T");
  for (int i = 0; i < kPedestrians; ++i) {
    const std::string number = std::to_string(i + 1);
    const float x = kChelLanes[static_cast<size_t>(i)];
    const Chel::Look look{assets.sprite(poseSlot(kPoses[0], i + 1)), assets.sprite(poseSlot(kPoses[1], i + 1)),
                          assets.sprite(poseSlot(kPoses[2], i + 1))};

    // The box is off until a crossing places the pedestrian.
    GameObject& pedestrian = scene.add("Chel" + number);
    pedestrian.transform = {x, Chel::kParkedY, world_depth::kPedestrians};
    pedestrian.addSprite() = {look.Chel_S, false};
    TriggerBox& box = pedestrian.addBox();
    box.size = kPedestrianBox;
    box.enabled = false;
    box.layer = box_layer::kHazards;
    addSoundSource(pedestrian, assets, env);
    pedestrian.attach(std::make_unique<Chel>(shared, i, look, screams));

    GameObject& shadow = scene.add("ChelT" + number);
    shadow.transform = {x, Chel::kParkedY, world_depth::kShadows};
    shadow.addSprite() = {shadowSprite, false};
    shadow.attach(std::make_unique<ChelT>(shared, i, pedestrian));
  }
}

}  // namespace vk::game
