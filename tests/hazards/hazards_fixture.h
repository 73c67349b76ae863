#pragma once

#include <gtest/gtest.h>

#include <string>

#include "core/shared_state.h"
#include "hazards/hazards_parts.h"
#include "road/road_parts.h"
#include "run/run_fixture.h"

namespace vk::test {

// "Chel1" ... "Chel5" by index 0 ... 4, and their shadows.
inline std::string chelName(int index) { return "Chel" + std::to_string(index + 1); }
inline std::string shadowName(int index) { return "ChelT" + std::to_string(index + 1); }

// A part of the game on its own, started in the menu as the game is; the
// shared state changes only by what the part's scripts and the test do.
// Frames are 0.02 s, one physics step each, and the scripts run in a new
// order every frame.
struct OnItsOwn : PartScene {
  OnItsOwn(Part part, std::uint64_t seed) : PartScene({part}, 480, 800, seed) {}

  // The first frame of a run, after one of the menu.
  void startRun() {
    start();
    frames(1);
    bm().faza_Game = game::kRunPhase;
    frames(1);
  }
  void leaveRun() {
    bm().faza_Game = game::kMenuPhase;
    frames(1);
  }
  // A frame in which the road drives `units` at the given speed.
  void drive(float units, float speed = 600.0f) {
    bm().speedCar = speed;
    frames(1, units / speed);
  }

  // A frame on a standing road: a follower that ran before its leader in the
  // last frame catches up.
  void settle() {
    bm().speedCar = 0;
    frames(1);
  }

  Transform& at(const std::string& name) { return scene.get(name).transform; }
  bool shown(const std::string& name) { return scene.get(name).sprite()->enabled; }
  TriggerBox& box(const std::string& name) { return *scene.get(name).box(); }
};

// The crossing, the sand patch and the pedestrians.
struct Hazards : OnItsOwn {
  explicit Hazards(std::uint64_t seed = 5) : OnItsOwn(game::buildHazardObjects, seed) {}

  game::PerehodState& perehod() { return shared.Perehod; }
  game::PesokState& pesok() { return shared.Pesok; }
  game::ChelState& chel(int index) { return shared.Chel[static_cast<size_t>(index)]; }
};

// The roadside: its trees, houses and embankment.
struct Roadside : OnItsOwn {
  explicit Roadside(std::uint64_t seed = 5) : OnItsOwn(game::buildRoadsideObjects, seed) {}

  game::BokObjectsState& rows() { return shared.BokObjects; }
};

}  // namespace vk::test
