#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/car_types.h"
#include "run/run_fixture.h"
#include "traffic/traffic_parts.h"
#include "traffic/car.h"
#include "traffic/car_ten.h"

namespace vk::test {

// "Car_1_1" ... "Car_4_3" by index 0 ... 11.
inline std::string carName(int index) { return "Car_" + game::trafficSuffix(index); }
inline std::string shadowName(int index) { return carName(index) + "_Ten"; }

// "Car_LK" ... "Car_AZ": the body of a car type and colour.
inline std::string bodySprite(int type, int colour) {
  return std::string("Car_") + "LDGA"[type - 1] + "KJSZ"[colour - 1];
}
// "Car_LT" ... "Car_AT": the shadow of a car type.
inline std::string shadowSprite(int type) { return std::string("Car_") + "LDGA"[type - 1] + "T"; }

// The twelve traffic cars and their shadows on their own: no keeper, no
// player car, no road. Every traffic box starts switched off, so no car
// brakes or is deflected unless a test switches boxes on. Frames are 0.02 s,
// one physics step each, and the scripts run in a new order every frame.
struct Traffic : PartScene {
  explicit Traffic(std::uint64_t seed = 5) : PartScene({game::buildTrafficObjects}, 480, 800, seed) {
    for (int i = 0; i < game::kTrafficCars; ++i) {
      box(carName(i)).enabled = false;
      box(shadowName(i)).enabled = false;
    }
  }

  // Starts the scene in the menu, as the game does, and runs the first frame
  // of a run. The countdown is running, so every car stands at its start
  // until a test sets timeStart to 0.
  void startRun() {
    start();
    frames(1);
    bm().faza_Game = game::kRunPhase;
    bm().timeStart = 3.0f;
    frames(1);
  }

  game::TrafficCar& car(int index) { return bm().cars[static_cast<size_t>(index)]; }
  GameObject& object(int index) { return scene.get(carName(index)); }
  GameObject& shadow(int index) { return scene.get(shadowName(index)); }
  game::Car& carScript(int index) { return script<game::Car>(carName(index)); }
  game::CarTen& shadowScript(int index) { return script<game::CarTen>(shadowName(index)); }
  TriggerBox& box(const std::string& name) { return *scene.get(name).box(); }

  // Places a car: its stored fields and, for the physics step that comes
  // before the next per-frame steps, its object.
  void place(int index, float x, float y, float heading = 0.0f) {
    game::TrafficCar& c = car(index);
    c.xCar = x;
    c.yCar = y;
    c.ugolCar = heading;
    Transform& t = object(index).transform;
    t.x = x;
    t.y = y;
    t.rotation = heading;
  }
  // Gives a car a type and colour as a run or a respawn would.
  void setLook(int index, int type, int colour) {
    car(index).tipCar = type;
    car(index).cvetCar = colour;
    carScript(index).NewAvto();
  }
};

// Every stored field of a traffic car.
inline void expectSameCar(const game::TrafficCar& got, const game::TrafficCar& want, const std::string& what) {
  EXPECT_EQ(got.speedCar, want.speedCar) << what;
  EXPECT_EQ(got.bazSpCar, want.bazSpCar) << what;
  EXPECT_EQ(got.ugolCar, want.ugolCar) << what;
  EXPECT_EQ(got.xCar, want.xCar) << what;
  EXPECT_EQ(got.yCar, want.yCar) << what;
  EXPECT_EQ(got.tipCar, want.tipCar) << what;
  EXPECT_EQ(got.cvetCar, want.cvetCar) << what;
  EXPECT_EQ(got.brakeCar, want.brakeCar) << what;
}

}  // namespace vk::test
