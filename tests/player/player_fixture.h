#pragma once

#include <string>

#include "player/control.h"
#include "player/my_car.h"
#include "run/run_fixture.h"
#include "player/player_parts.h"

namespace vk::test {

// The player's car, its shadow, the control, the gauge and the driving sound
// on their own: no road changes the speed, no keeper lets the steering rate
// recover. Frames are 0.02 s, one physics step each.
struct Player : PartScene {
  explicit Player(int screenW = 480, int screenH = 800, std::uint64_t seed = 5)
      : PartScene({game::buildPlayerObjects}, screenW, screenH, seed) {}

  // Starts the scene in the menu, as the game does, and runs the first frame
  // of a run of the car type, colour and control mode.
  void startRun(int type = 1, int colour = 1, int mode = 1) {
    bm().tipCar = type;
    bm().cvetCar = colour;
    bm().controlCar = mode;
    start();
    frames(1);
    bm().faza_Game = game::kRunPhase;
    frames(1);
  }

  // The pointer held at fractions of the screen, or let go.
  void hold(float fx, float fy) {
    input.pointerDown(fx * static_cast<float>(width()), fy * static_cast<float>(height()));
  }
  void release() { input.pointerUp(); }

  Transform& car() { return scene.get("My_Car").transform; }
  game::MyCar& myCar() { return script<game::MyCar>("My_Car"); }
  game::Control& control() { return script<game::Control>("Control"); }
};

}  // namespace vk::test
