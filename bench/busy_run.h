#pragma once

// The busy run frame of the benchmarks, the same at every screen size: the
// twelve traffic cars crowded round the player's car and each other, a zebra
// crossing at the top of the screen with its five pedestrians among the
// traffic, the smoke of a car worn down to half its condition, and the
// embankment's bridge across the bottom of the screen. It is reached from a
// fixed seed by driving until the embankment comes, then placing the traffic
// and the crossing through the shared state; `restore` puts that shared state
// back, so that every frame played from it is the same busy frame.

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "bench_game.h"
#include "core/shared_state.h"
#include "effects/smok1.h"
#include "platform/game_object.h"
#include "platform/overlap.h"
#include "platform/scene.h"

namespace vk::bench {

class BusyRun : public BenchGame {
 public:
  static constexpr float kFrame = 0.02f;  // one physics step a frame
  static constexpr int kCondition = 10;   // half worn: the smoke shows at half opacity
  static constexpr float kCrossingY = 300.0f;
  // The embankment is waited for while its row lies here, near the bottom.
  static constexpr float kEmbankmentFrom = -300.0f;
  static constexpr float kEmbankmentTo = -200.0f;

  BusyRun(int w, int h) : BenchGame(w, h, 11, true) {}

  game::BasicModuleState& bm() { return game->shared().BasicModule; }

  // Drives to the busy frame and plays it once; empty when it holds all that
  // makes it busy, else what it lacks.
  std::string build() {
    pressStart();
    bool found = false;
    for (int i = 0; i < 60 * 180 && !found; ++i) {
      steer(i);
      keepGoing();
      game->frame(1.0f / 60.0f, input.take());
      found = i > 60 * 10 && embankmentComes();
    }
    input.pointerUp();
    if (!found) return "no embankment came in three minutes of driving";
    crowd();
    game::SharedState& s = game->shared();
    s.Perehod.PerehodY = kCrossingY;
    s.Perehod.newGenerate = false;
    for (game::ChelState& chel : s.Chel) chel.inicChel = true;  // onto the crossing in every frame
    saved_ = s;
    restore();
    game->frame(kFrame, input.take());
    game->events().clear();
    return lacking();
  }

  // The shared state of the busy frame, as it was before its first frame.
  void restore() { game->shared() = saved_; }

  // Pairs of trigger boxes that overlap as the scene stands now: all of
  // them, traffic car on traffic car, traffic car on the player's car, and
  // anything on a pedestrian.
  struct Pairs {
    int all = 0, carOnCar = 0, onMyCar = 0, onPedestrian = 0;
  };
  // The crowd holds the cars together: five contacts of traffic cars and
  // two traffic cars on the player's car at least.
  static bool holdsTogether(const Pairs& p) { return p.carOnCar >= 5 && p.onMyCar >= 2; }
  Pairs countPairs() {
    std::vector<const GameObject*> cars, pedestrians;
    for (int i = 0; i < game::kTrafficCars; ++i) cars.push_back(&game->scene().get("Car_" + game::trafficSuffix(i)));
    for (int i = 1; i <= game::kPedestrians; ++i) pedestrians.push_back(&game->scene().get("Chel" + std::to_string(i)));
    const GameObject* myCar = &game->scene().get("My_Car");
    auto among = [](const std::vector<const GameObject*>& v, const GameObject* o) {
      for (const GameObject* c : v)
        if (c == o) return true;
      return false;
    };
    std::vector<std::pair<const GameObject*, OrientedBox>> boxes;
    for (const auto& o : game->scene().objects())
      if (o->box() && o->box()->enabled) boxes.emplace_back(o.get(), placeBox(*o->box(), o->transform));
    Pairs p;
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        if (overlaps(boxes[i].second, boxes[j].second)) {
          ++p.all;
          const GameObject* a = boxes[i].first;
          const GameObject* b = boxes[j].first;
          p.carOnCar += among(cars, a) && among(cars, b);
          p.onMyCar += (among(cars, a) && b == myCar) || (a == myCar && among(cars, b));
          p.onPedestrian += among(pedestrians, a) || among(pedestrians, b);
        }
    return p;
  }

 private:
  // Where each car Car_1_1 ... Car_4_3 is put: two cars on the player's car
  // (at 0, -230, its box 45 wide at its scale of 150), and the other ten in
  // chains of two and three along their lanes, the upper ones on the
  // crossing. At the traffic's scale of 100 the least reach of a box ahead of
  // its car's centre is a sedan's 52 and the least behind it a lorry's 14.5,
  // so lane mates 55 to 60 apart overlap by 6 or more whatever their types;
  // the narrowest box is 30 wide, so a car whose centre is 30 to the side of
  // the player's overlaps it by 7.5. The types are whatever the run gave:
  // bench/web/busy_frame.mjs reads this table for the browser's busy frame,
  // on the cars of its own run.
  struct Spot {
    float x, y, heading;
  };
  static constexpr std::array<Spot, game::kTrafficCars> kCrowd{{
      {-30.0f, -150.0f, 5.0f},
      {-150.0f, 120.0f, 0.0f},
      {-150.0f, 175.0f, -4.0f},
      {-60.0f, 170.0f, 0.0f},
      {-50.0f, 230.0f, 6.0f},
      {-40.0f, 290.0f, 0.0f},
      {30.0f, -170.0f, -5.0f},
      {50.0f, 220.0f, 0.0f},
      {60.0f, 280.0f, 3.0f},
      {150.0f, 100.0f, 0.0f},
      {155.0f, 160.0f, -3.0f},
      {160.0f, 220.0f, 0.0f},
  }};

  // A little steering now and then, by fractions of the screen, so that the
  // drive is the same at every size.
  void steer(int i) {
    if (i % 90 == 0) input.pointerDown(width() * static_cast<float>((i * 37) % 1080) / 1080.0f, height() * 0.1f);
    if (i % 90 == 45) input.pointerUp();
  }

  // The condition stays where it is, so the run goes on at speed.
  void keepGoing() {
    game::BasicModuleState& b = bm();
    b.isprCar = kCondition;
    if (b.speedCar < 400.0f) b.speedCar = 400.0f;
  }

  // The embankment shown in its window over asphalt, and no house, so that
  // the crossing may lie at the top as the roadside's rules allow.
  bool embankmentComes() {
    const game::SharedState& s = game->shared();
    Scene& scene = game->scene();
    const float y = s.BokObjects.Derevo1_Y;
    return scene.get("Nasip").sprite()->enabled && y >= kEmbankmentFrom && y <= kEmbankmentTo &&
           s.Doroga.Element_D1 == 1 && s.Doroga.Element_D2 == 1 && !scene.get("DomL").sprite()->enabled &&
           !scene.get("DomP").sprite()->enabled && std::fabs(kCrossingY - y) > 250.0f;
  }

  void crowd() {
    game::BasicModuleState& b = bm();
    for (size_t i = 0; i < kCrowd.size(); ++i) {
      game::TrafficCar& c = b.cars[i];
      c.xCar = kCrowd[i].x;
      c.yCar = kCrowd[i].y;
      c.ugolCar = kCrowd[i].heading;
      c.speedCar = c.bazSpCar;
    }
    b.carX = 0.0f;
    b.ugolPovorota = 0.0f;
    b.speedCar = 500.0f;
    b.isprCar = kCondition;
  }

  bool shown(const GameObject& o) const {
    const SpriteRenderer* s = o.sprite();
    return s && s->enabled && s->opacity > 0.0f && std::fabs(o.transform.y - game->scene().camera.centreY) < 400.0f;
  }

  std::string lacking() {
    Scene& scene = game->scene();
    if (bm().faza_Game != game::kRunPhase || bm().timeStart != 0.0f) return "the start button did not start a run";
    int cars = 0, pedestrians = 0, puffs = 0;
    for (int i = 0; i < game::kTrafficCars; ++i) cars += shown(scene.get("Car_" + game::trafficSuffix(i)));
    for (int i = 1; i <= game::kPedestrians; ++i) pedestrians += shown(scene.get("Chel" + std::to_string(i)));
    for (int i = 0; i < game::Smok1::kPuffs; ++i) puffs += shown(scene.get("Smok_" + std::to_string(i)));
    if (cars != game::kTrafficCars) return std::to_string(cars) + " traffic cars on the screen, not 12";
    if (!shown(scene.get("Perehod"))) return "no crossing on the screen";
    if (pedestrians != game::kPedestrians) return std::to_string(pedestrians) + " pedestrians on the screen, not 5";
    if (puffs < 10) return std::to_string(puffs) + " smoke puffs on the screen";
    if (!shown(scene.get("Nasip")) || !shown(scene.get("TNasip"))) return "no embankment on the screen";
    if (!holdsTogether(countPairs())) return "the crowd does not hold the cars together";
    return {};
  }

  game::SharedState saved_;
};

}  // namespace vk::bench
