// The twelve traffic cars and their shadows, which are also their obstacle
// sensors.

#include "traffic/traffic_parts.h"

#include <memory>
#include <string>

#include "scene/scene_helpers.h"
#include "scene/world_layout.h"
#include "traffic/car.h"
#include "traffic/car_ten.h"
#include "traffic/traffic_members.h"

namespace vk::game {
namespace {

// The sensor, in world units relative to the car's centre: from just ahead
// of the nose of the shortest car (the sedan's is 52 ahead of its centre) to
// 102 ahead, short of the tail of any car standing 130 ahead, the least gap
// between lane mates at their start places (a bus's tail is 26 behind its
// centre), so no car brakes before the road starts. It reaches 16 beyond a
// bus's nose, more than the spread of the types' tails, so a car behind
// another in its lane sees it before they touch whatever their types. It is
// wider than any car, to see a lane mate drawn 35 to the side, and narrower
// than the gap to the next lane. On the longer types it overlaps the car's
// own box, which the sensor ignores.
constexpr float kSensorWidth = 50.0f;
constexpr float kSensorFrom = 54.0f;
constexpr float kSensorTo = 102.0f;
// The shadow stands 7 right of and 7 below its car.
constexpr Vec2 kShadowOffset{7.0f, -7.0f};

}  // namespace

void buildTrafficObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env) {
  ByTypeAndColour<SpriteId> bodies{};
  CarTen::Shadows shadows{};
  for (int type = 1; type <= 4; ++type) {
    for (int colour = 1; colour <= 4; ++colour)
      bodies[codeIndex(type)][codeIndex(colour)] = assets.sprite(carSlot(type, colourLetter(colour)));
    shadows[codeIndex(type)] = assets.sprite(carSlot(type, "T"));
  }
  const ClipId carUdar = assets.clip("CarUdar");

  for (int i = 0; i < kTrafficCars; ++i) {
    const TrafficMember& m = kTrafficMembers[static_cast<size_t>(i)];
    const std::string name = "Car_" + trafficSuffix(i);

    // Run-phase items start shown: their latches start on and hide them in
    // the first frame of the menu. Boxes start at the start positions, apart
    // from each other and from the player's car.
    GameObject& car = scene.add(name);
    car.transform = {m.startX, m.startY, world_depth::kTraffic, 0.0f, kTrafficCarScale, kTrafficCarScale};
    car.addSprite().sprite = bodies[0][0];
    TriggerBox& box = car.addBox();
    box.size = kCarTypes[0].boxSize;
    box.offset = kCarTypes[0].boxOffset;
    addSoundSource(car, assets, env);

    GameObject& shadow = scene.add(name + "_Ten");
    shadow.transform = {m.startX + kShadowOffset.x, m.startY + kShadowOffset.y, world_depth::kShadows, 0.0f,
                        kTrafficCarScale, kTrafficCarScale};
    shadow.addSprite().sprite = shadows[0];
    TriggerBox& sensor = shadow.addBox();
    sensor.size = {kSensorWidth / kTrafficCarScale, (kSensorTo - kSensorFrom) / kTrafficCarScale};
    sensor.offset = {-kShadowOffset.x / kTrafficCarScale, ((kSensorFrom + kSensorTo) / 2.0f - kShadowOffset.y) / kTrafficCarScale};
    shadow.attach(std::make_unique<CarTen>(shared, i, shadows));

    scene.whenComplete([&car, &shared, i, carUdar, bodies](Scene& complete) {
      Car::Refs refs;
      refs.My_Car = complete.find("My_Car");
      for (int j = 0; j < kTrafficCars; ++j)
        if (j != i) refs.Car_[static_cast<size_t>(j)] = complete.find("Car_" + trafficSuffix(j));
      car.attach(std::make_unique<Car>(shared, i, carUdar, bodies, refs));
    });
  }
}

}  // namespace vk::game
