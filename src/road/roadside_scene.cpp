// The roadside: four rows of trees with their shadows, the embankment with its
// three cars in row 1 and the two houses of row 3.

#include "road/road_parts.h"

#include <array>
#include <memory>
#include <string>

#include "road/bok_objects.h"
#include "scene/scene_helpers.h"
#include "scene/world_layout.h"

namespace vk::game {
namespace {

// By side, left first.
constexpr std::array<const char*, 2> kSideLetter{"L", "P"};
constexpr std::array<float, 2> kSideSign{-1.0f, 1.0f};

// Trees stand clear of the carriageway (x -205 ... 205) with their canopies
// reaching over its edge; their shadows fall 20 lower (the script keeps that).
constexpr float kTreeX = 238.0f;
constexpr Vec2 kTreeSize{90.0f, 90.0f};
constexpr float kTreeShadowDY = -20.0f;

// A house's roof and yard, and its box, whose inner edge lies at x 200: the
// car, held within x 180, reaches it with its side.
constexpr float kHouseX = 262.0f;
constexpr Vec2 kHouseSize{110.0f, 120.0f};
constexpr float kHouseBoxInner = 200.0f;
constexpr float kHouseBoxOuter = kHouseX + kHouseSize.x / 2.0f;

// The embankment: the deck with its verges across the whole road, and below
// it the ramps' slopes with the deck's shadow, 66 lower. The boxes cover the
// ramps beside the road, from the deck's upper edge down to the foot of the
// slopes, and leave the bridge over the carriageway (x -200 ... 200) open.
constexpr Vec2 kDeckSize{800.0f, 110.0f};
// The ramps' picture is cut to its ink: 118 of the 176 high that the object
// spans, from 33 below its top, so its centre lies 4 below the object's.
constexpr Vec2 kRampsSize{800.0f, 118.0f};
constexpr Vec2 kRampsCentre{0.0f, -4.0f};
constexpr float kRampsDY = -66.0f;
// Broad fills, soft shades and grass strokes: rasterised at half the screen's
// resolution and stretched, they look the same and hold a quarter of the
// pixels (the road's pieces are made so too).
constexpr float kEmbankmentResolution = 0.5f;
constexpr float kRampBoxTop = 55.0f;      // above the deck's centre
constexpr float kRampBoxBottom = -100.0f;  // the slopes' foot by the bridge
constexpr float kRampInner = 200.0f;
constexpr float kRampOuter = 400.0f;
constexpr Vec2 kBridgeCarSize{60.0f, 28.0f};

std::string variantSlot(const char* stem, int variant) { return std::string(stem) + std::to_string(variant); }

SpriteSpec flat(const std::string& file, Vec2 size) { return {{file, {}}, size, {0.0f, 0.0f}, 1.0f}; }

GameObject& addPicture(Scene& scene, const std::string& name, SpriteId sprite, Transform at) {
  GameObject& o = scene.add(name);
  o.transform = at;
  o.addSprite() = {sprite, false};  // shown only in a run
  return o;
}

// A box of the hazards' layer from x0 to x1 and y0 to y1 of the object's own
// units, switched off until the script shows its object.
void addBox(GameObject& o, float x0, float x1, float y0, float y1) {
  TriggerBox& b = o.addBox();
  b.size = {x1 - x0, y1 - y0};
  b.offset = {(x0 + x1) / 2.0f, (y0 + y1) / 2.0f};
  b.enabled = false;
  b.layer = box_layer::kHazards;
}

}  // namespace

void registerRoadsideAssets(AssetCatalog& assets) {
  for (int k = 1; k <= BokObjects::kVariants; ++k) {
    const std::string n = std::to_string(k);
    assets.addSprite(variantSlot("Textura_Der", k), flat("tree_" + n + ".svg", kTreeSize));
    assets.addSprite(variantSlot("Textura_TDer", k), flat("tree_" + n + "_shadow.svg", kTreeSize));
    assets.addSprite(variantSlot("Textura_Dom", k), flat("house_" + n + ".svg", kHouseSize));
    assets.addSprite(variantSlot("Textura_Car_B", k), flat("bridge_car_" + n + ".svg", kBridgeCarSize));
  }
  SpriteSpec deck = flat("embankment_deck.svg", kDeckSize);
  deck.resolution = kEmbankmentResolution;
  assets.addSprite("Textura_Nasip", deck);
  SpriteSpec ramps = flat("embankment_right.svg", kRampsSize);
  ramps.centre = kRampsCentre;
  ramps.resolution = kEmbankmentResolution;
  assets.addSprite("Textura_TNasip", ramps);
}

void buildRoadsideObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv&) {
  BokObjects::Textures textures;
  for (int k = 1; k <= BokObjects::kVariants; ++k) {
    const size_t v = static_cast<size_t>(k - 1);
    textures.Textura_Der[v] = assets.sprite(variantSlot("Textura_Der", k));
    textures.Textura_TDer[v] = assets.sprite(variantSlot("Textura_TDer", k));
    textures.Textura_Dom[v] = assets.sprite(variantSlot("Textura_Dom", k));
  }

  // Everything stands where the rows' shared y puts it. Until a row is first
  // dressed its trees mix the variants and turns.
  const BokObjectsState& at = shared.BokObjects;
  const std::array<float, BokObjects::kRows> rowY{at.Derevo1_Y, at.Derevo2_Y, at.Derevo3_Y, at.Derevo4_Y};
  BokObjects::Objects objects;
  for (int row = 0; row < BokObjects::kRows; ++row) {
    const float y = rowY[static_cast<size_t>(row)];
    for (int side : {BokObjects::kLeft, BokObjects::kRight}) {
      const size_t s = static_cast<size_t>(side);
      const std::string name = std::string("Derevo") + kSideLetter[s] + std::to_string(row + 1);
      const size_t variant = static_cast<size_t>((row + 2 * side) % BokObjects::kVariants);
      const float turn = static_cast<float>((row * 97 + side * 151) % 360);
      const float x = kSideSign[s] * kTreeX;
      objects.rows[static_cast<size_t>(row)].Spr_Derevo[s] =
          &addPicture(scene, name, textures.Textura_Der[variant], {x, y, world_depth::kTrees, turn});
      objects.rows[static_cast<size_t>(row)].Spr_TDerevo[s] = &addPicture(
          scene, "T" + name, textures.Textura_TDer[variant], {x, y + kTreeShadowDY, world_depth::kTreeShadows, turn});
    }
  }

  const float embankmentY = rowY[0];
  GameObject& deck = addPicture(scene, "Nasip", assets.sprite("Textura_Nasip"),
                                {0.0f, embankmentY, world_depth::kEmbankmentDeck});
  addBox(deck, -kRampOuter, -kRampInner, kRampBoxBottom, kRampBoxTop);
  GameObject& ramps = addPicture(scene, "TNasip", assets.sprite("Textura_TNasip"),
                                 {0.0f, embankmentY + kRampsDY, world_depth::kEmbankmentRamps});
  addBox(ramps, kRampInner, kRampOuter, kRampBoxBottom - kRampsDY, kRampBoxTop - kRampsDY);
  objects.Spr_Nasip = &deck;
  objects.Spr_TNasip = &ramps;
  const std::array<float, 3> carX{at.Car_B1X, at.Car_B2X, at.Car_B3X};
  for (int k = 1; k <= 3; ++k) {
    GameObject& car = addPicture(scene, variantSlot("Car_B", k), assets.sprite(variantSlot("Textura_Car_B", k)),
                                 {carX[static_cast<size_t>(k - 1)], embankmentY, world_depth::kEmbankmentDeck});
    car.sprite()->order = 1;  // on the deck
    objects.Spr_Car_B[static_cast<size_t>(k - 1)] = &car;
  }

  const float houseY = rowY[2];
  const SpriteId firstHouse = textures.Textura_Dom[0];
  GameObject& left = addPicture(scene, "DomL", firstHouse, {-kHouseX, houseY, world_depth::kHouses});
  addBox(left, -kHouseBoxOuter + kHouseX, -kHouseBoxInner + kHouseX, -kHouseSize.y / 2.0f, kHouseSize.y / 2.0f);
  GameObject& right = addPicture(scene, "DomP", firstHouse, {kHouseX, houseY, world_depth::kHouses});
  addBox(right, kHouseBoxInner - kHouseX, kHouseBoxOuter - kHouseX, -kHouseSize.y / 2.0f, kHouseSize.y / 2.0f);
  objects.Spr_DomL = &left;
  objects.Spr_DomP = &right;

  scene.add("BokObjects").attach(std::make_unique<BokObjects>(shared, objects, textures));
}

}  // namespace vk::game
