// The run: the road with its eight segment objects, the countdown, the
// speed and distance read-out, and the stop dialog.

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "road/doroga.h"
#include "run/otschet_start.h"
#include "run/stop_game.h"
#include "run/text_distance.h"
#include "scene/scene_helpers.h"
#include "scene/scene_parts.h"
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

// The read-out's top edge, in world units below the top of the screen: under
// the gauge, which fills the top-left corner.
constexpr float kReadoutTop = 58.0f;

// The countdown's centre, in world units above the screen's centre: over the
// road ahead and clear of the stop dialog, which may open during it and is
// drawn below every screen label.
constexpr float kCountdownY = 225.0f;

// The stop dialog's backing in world units, and its least gap to the sides.
constexpr Vec2 kDialogSize{320.0f, 260.0f};
constexpr float kDialogMargin = 10.0f;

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

void registerRunAssets(AssetCatalog& assets) {
  // The road pieces are rasterised at half the screen's resolution: they are
  // the largest pictures by far (four screen-high squares) and grain and broad
  // paint survive the stretch, while the start takes half as long and the
  // textures a quarter of the memory.
  constexpr float kRoadResolution = 0.5f;
  for (const SegmentArt& s : kSegments)
    assets.addSprite(s.slot, {{s.file, {}}, {kSegmentSize, kSegmentSize}, {0.0f, 0.0f}, 1.0f, kRoadResolution});
  assets.addSprite("PodlojkaStop", {{"dialog_stop.svg", {}}, kDialogSize, {0.0f, 0.0f}, 1.0f});
}

void buildRunObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env) {
  // Created before the road: in the creation order the road already drives
  // in the frame that ends the countdown.
  GameObject& countdown = scene.add("OtschetStart");
  TextLabel& digits = addCaption(countdown, {0.5f, 0.5f}, screen_order::kRunReadouts);
  digits.pixelOffset.y = kCountdownY * pixelsPerUnit(env);
  digits.shown = false;
  countdown.attach(std::make_unique<OtschetStart>(shared));

  const Doroga::Slot slot1 = addSegments(scene, assets, 1);
  const Doroga::Slot slot2 = addSegments(scene, assets, 2);
  scene.add("Doroga").attach(std::make_unique<Doroga>(shared, slot1, slot2));

  GameObject& readout = scene.add("TextDistance");
  TextLabel& line = addCaption(readout, {0.5f, 1.0f}, screen_order::kRunReadouts);
  line.pivot = {0.5f, 1.0f};
  line.pixelOffset.y = -kReadoutTop * pixelsPerUnit(env);
  readout.attach(std::make_unique<TextDistance>(shared));

  // The backing is a world picture at the screen's centre; the text is
  // anchored at the bottom-left corner and its offset puts the top of the
  // block at 62.5 % of the height. The text's size follows the screen's
  // height, as world units do, so the backing keeps its world size, which
  // puts the answers on their buttons; it shrinks only where it would not fit.
  GameObject& stop = scene.add("StopGame");
  const float backingFit = std::min(1.0f, (visibleWorldWidth(env) - 2.0f * kDialogMargin) / kDialogSize.x);
  stop.transform.depth = world_depth::kDialogBacking;
  stop.transform.scaleX = stop.transform.scaleY = backingFit;
  stop.addSprite().sprite = assets.sprite("PodlojkaStop");
  TextLabel& text = addCaption(stop, {0.0f, 0.0f}, screen_order::kDialogText);
  text.pivot = {0.5f, 1.0f};
  addSoundSource(stop, assets, env);
  stop.attach(std::make_unique<StopGame>(shared, assets.clip("clickSound")));
}

}  // namespace vk::game
