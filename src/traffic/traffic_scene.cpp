// The twelve traffic cars and their shadows, which are also their obstacle
// sensors.

#include <memory>
#include <string>

#include "scene/scene_helpers.h"
#include "scene/scene_parts.h"
#include "scene/world_layout.h"
#include "traffic/car.h"
#include "traffic/car_ten.h"
#include "traffic/traffic_members.h"

namespace vk::game {
namespace {

// The sensor, in world units relative to the car's centre: narrower than
// any car, so a car beside it in the next lane is not seen, and 110 long
// from just ahead of the nose of the shortest car (the sedan's is 78 ahead
// of its centre). On the longer types it overlaps the car's own box, which
// the sensor ignores. At the start places the group mates stand 130 to 260
// apart: the middle groups' first cars see their mates even so, and a
// reach of 240 would stop every group there before the road starts.
constexpr float kSensorWidth = 40.0f;
constexpr float kSensorFrom = 80.0f;
constexpr float kSensorTo = 190.0f;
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
    car.transform = {m.startX, m.startY, world_depth::kTraffic, 0.0f, kCarScale, kCarScale};
    car.addSprite().sprite = bodies[0][0];
    TriggerBox& box = car.addBox();
    box.size = kCarTypes[0].boxSize;
    box.offset = kCarTypes[0].boxOffset;
    addSoundSource(car, assets, env);

    GameObject& shadow = scene.add(name + "_Ten");
    shadow.transform = {m.startX + kShadowOffset.x, m.startY + kShadowOffset.y, world_depth::kShadows, 0.0f,
                        kCarScale, kCarScale};
    shadow.addSprite().sprite = shadows[0];
    TriggerBox& sensor = shadow.addBox();
    sensor.size = {kSensorWidth / kCarScale, (kSensorTo - kSensorFrom) / kCarScale};
    sensor.offset = {-kShadowOffset.x / kCarScale, ((kSensorFrom + kSensorTo) / 2.0f - kShadowOffset.y) / kCarScale};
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
