// The player's car, its shadow, the steering control, the condition gauge and
// the driving sound.

#include "player/player_parts.h"

#include <array>
#include <memory>
#include <string>

#include "player/arrow_light.h"
#include "player/car_sound.h"
#include "player/control.h"
#include "player/indikator.h"
#include "player/my_car.h"
#include "player/my_car_mark.h"
#include "player/my_car_ten.h"
#include "scene/scene_helpers.h"
#include "scene/world_layout.h"

namespace vk::game {
namespace {

// The art of car types 1 ... 4 in world units at the car's scale, and the
// centre of its trigger box, on which the picture is centred.
struct CarArt {
  Vec2 size;
  Vec2 boxCentre;  // in the car's own units
};
constexpr std::array<CarArt, 4> kCarArt{{
    {{46.0f, 106.0f}, {0.0f, 0.17f}},
    {{47.0f, 108.0f}, {0.0f, 0.18f}},
    {{50.0f, 130.0f}, {0.0f, 0.28f}},
    {{58.0f, 170.0f}, {0.0f, 0.3f}},
}};

SpriteSpec carSprite(SvgRecipe svg, int type) {
  const CarArt& art = kCarArt[static_cast<size_t>(type - 1)];
  return {std::move(svg), {art.size.x / kCarScale, art.size.y / kCarScale}, art.boxCentre, kCarScale};
}

// The player's light ring: the car's picture with a margin all round.
constexpr float kRingMargin = 10.0f;
SpriteSpec ringSprite(int type) {
  const CarArt& art = kCarArt[static_cast<size_t>(type - 1)];
  const std::string file = std::string("car_") + typeStem(type) + "_ring.svg";
  return {{file, {}},
          {(art.size.x + 2.0f * kRingMargin) / kCarScale, (art.size.y + 2.0f * kRingMargin) / kCarScale},
          art.boxCentre,
          kCarScale};
}

std::string gaugeFile(int condition) {
  const std::string n = std::to_string(condition);
  return "gauge_" + std::string(n.size() < 2 ? "0" : "") + n + ".svg";
}

}  // namespace

void registerPlayerAssets(AssetCatalog& assets, int screenW, int screenH) {
  for (int type = 1; type <= 4; ++type) {
    const std::string stem = std::string("car_") + typeStem(type);
    for (int colour = 1; colour <= 4; ++colour)
      assets.addSprite(carSlot(type, colourLetter(colour)), carSprite(painted(stem + ".svg", colour), type));
    assets.addSprite(carSlot(type, "R"), carSprite({stem + "_wreck.svg", {}}, type));
    assets.addSprite(carSlot(type, "T"), carSprite({stem + "_shadow.svg", {}}, type));
    assets.addSprite(carSlot(type, "M"), ringSprite(type));
  }
  // The control and the gauge are drawn at the fit scale of the screen, and
  // rasterised for it.
  const float fit = fitScale(screenW, screenH);
  assets.addSprite("Rul", {{"wheel.svg", {}}, {300.0f, 300.0f}, {0.0f, 0.0f}, fit});
  assets.addSprite("Strelki", {{"arrows.svg", {}}, {480.0f, 90.0f}, {0.0f, 0.0f}, fit});
  // A lit pad's picture holds that pad alone, 218 of the arrows' 480 wide,
  // from x 0 (left) or 262 (right): its centre lies 131 off theirs.
  assets.addSprite("StrelkiL", {{"arrows_lit_left.svg", {}}, {218.0f, 90.0f}, {-131.0f, 0.0f}, fit});
  assets.addSprite("StrelkiP", {{"arrows_lit_right.svg", {}}, {218.0f, 90.0f}, {131.0f, 0.0f}, fit});
  const Vec2 gauge{readout_row::kGaugeW, readout_row::kGaugeH};
  for (int c = 0; c <= 20; ++c)
    assets.addSprite("Indikator" + std::to_string(c), {{gaugeFile(c), {}}, gauge, {0.0f, 0.0f}, fit});
  for (int type = 1; type <= 4; ++type)
    assets.addClip("Car" + std::to_string(type) + "Sound", {"Car" + std::to_string(type) + "Sound.ogg"});
  assets.addClip("CarUdar", {"CarUdar.wav"});
  assets.addClip("CarSkrip", {"CarSkrip.wav"});
}

void buildPlayerObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env) {
  // Run-phase items start shown: their latches start on and hide them in the
  // first frame of the menu.
  GameObject& car = scene.add("My_Car");
  car.transform = {0.0f, -230.0f, world_depth::kPlayerCar, 0.0f, kCarScale, kCarScale};
  MyCar::Sprites bodies;
  for (int type = 1; type <= 4; ++type) {
    for (int colour = 1; colour <= 4; ++colour)
      bodies.body[static_cast<size_t>(type - 1)][static_cast<size_t>(colour - 1)] =
          assets.sprite(carSlot(type, colourLetter(colour)));
    bodies.wreck[static_cast<size_t>(type - 1)] = assets.sprite(carSlot(type, "R"));
  }
  car.addSprite().sprite = bodies.body[0][0];
  TriggerBox& box = car.addBox();
  box.size = {0.3f, 0.7f};
  box.offset = {0.0f, 0.17f};
  addSoundSource(car, assets, env);
  const ClipId carUdar = assets.clip("CarUdar");
  scene.whenComplete([&car, &shared, carUdar, bodies](Scene& complete) {
    MyCar::TrafficRefs traffic{};
    for (int i = 0; i < kTrafficCars; ++i)
      traffic[static_cast<size_t>(i)] = complete.find("Car_" + trafficSuffix(i));
    car.attach(std::make_unique<MyCar>(shared, carUdar, bodies, traffic));
  });

  GameObject& shadow = scene.add("MyCarTen");
  shadow.transform = {7.0f, -237.0f, world_depth::kShadows, 0.0f, kCarScale, kCarScale};
  MyCarTen::Shadows shadows{};
  for (int type = 1; type <= 4; ++type) shadows[static_cast<size_t>(type - 1)] = assets.sprite(carSlot(type, "T"));
  shadow.addSprite().sprite = shadows[0];
  shadow.attach(std::make_unique<MyCarTen>(shared, shadows));

  // The player's own car carries a light ring that traffic never has, drawn
  // with the car's shadow, just above it.
  GameObject& mark = scene.add("MyCarMark");
  mark.transform = {0.0f, -230.0f, world_depth::kShadows, 0.0f, kCarScale, kCarScale};
  MyCarMark::Rings rings{};
  for (int type = 1; type <= 4; ++type) rings[static_cast<size_t>(type - 1)] = assets.sprite(carSlot(type, "M"));
  SpriteRenderer& ring = mark.addSprite();
  ring.sprite = rings[0];
  ring.order = 1;
  mark.attach(std::make_unique<MyCarMark>(shared, rings));

  // The control picture is drawn for the reference width and shrinks with
  // the screen's width, so the wheel fits and the arrow pads still cover the
  // steering zones, which are fractions of the width.
  const float fit = fitScale(env);
  GameObject& control = scene.add("Control");
  control.transform = {0.0f, -400.0f, world_depth::kControl, 0.0f, fit, fit};
  control.addSprite().sprite = assets.sprite("Rul");
  addSoundSource(control, assets, env);
  control.attach(std::make_unique<Control>(shared, assets.sprite("Rul"), assets.sprite("Strelki"), assets.clip("CarSkrip")));
  // The arrow pads' light lies on the arrows' picture, drawn just above it.
  GameObject& light = scene.add("ArrowLight");
  light.transform = {0.0f, -350.0f, world_depth::kControl, 0.0f, fit, fit};
  SpriteRenderer& lit = light.addSprite();
  lit.sprite = assets.sprite("StrelkiL");
  lit.order = 1;
  light.attach(std::make_unique<ArrowLight>(shared, assets.sprite("StrelkiL"), assets.sprite("StrelkiP")));

  // The gauge heads the read-out row at the top left, below a banner's band.
  GameObject& gauge = scene.add("Indikator");
  gauge.transform = {readout_row::gaugeX(env.screenW, env.screenH), readout_row::rowCentreY(env.screenW, env.screenH),
                     world_depth::kGauge, 0.0f, fit, fit};
  Indikator::Pictures pictures{};
  for (int c = 0; c <= 20; ++c) pictures[static_cast<size_t>(c)] = assets.sprite("Indikator" + std::to_string(c));
  gauge.addSprite().sprite = pictures[20];
  gauge.attach(std::make_unique<Indikator>(shared, pictures));

  GameObject& engine = scene.add("CarSound");
  addSoundSource(engine, assets, env).setLoop(true);
  engine.attach(std::make_unique<CarSound>(shared, CarSound::Clips{assets.clip("Car1Sound"), assets.clip("Car2Sound"),
                                                                  assets.clip("Car3Sound"), assets.clip("Car4Sound")}));
}

}  // namespace vk::game
