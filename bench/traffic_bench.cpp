// Game logic and physics of one busy run frame: the whole game on headless
// services, all twelve traffic cars moving with several of them in contact
// with each other and two with the player's car, their sensors braking them.
// DESIGN.md's target for it is a median under 20 us. Each iteration is a
// frame of 0.02 s, so that every frame holds exactly one physics step.
// Run: build/release/bench/vk_bench --benchmark_filter=Traffic --benchmark_repetitions=10

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/game.h"
#include "bench_game.h"
#include "core/shared_state.h"
#include "platform/ad_service.h"
#include "platform/game_object.h"
#include "platform/headless/headless_audio.h"
#include "platform/input.h"
#include "platform/overlap.h"
#include "platform/overriding_device.h"

namespace {

// Where each car Car_1_1 ... Car_4_3 is put before every frame: two cars on
// the player's car (at 0, -230), and the other ten in chains of two and
// three that overlap along their lanes.
struct Spot {
  float x;
  float y;
  float heading;
};
constexpr std::array<Spot, vk::game::kTrafficCars> kCrowd{{
    {-40.0f, -150.0f, 5.0f},
    {-150.0f, 100.0f, 0.0f},
    {-150.0f, 180.0f, -4.0f},
    {-60.0f, 150.0f, 0.0f},
    {-50.0f, 250.0f, 6.0f},
    {-40.0f, 350.0f, 0.0f},
    {40.0f, -170.0f, -5.0f},
    {50.0f, 200.0f, 0.0f},
    {60.0f, 290.0f, 3.0f},
    {150.0f, 50.0f, 0.0f},
    {155.0f, 140.0f, -3.0f},
    {160.0f, 230.0f, 0.0f},
}};

struct TrafficGame : vk::bench::BenchGame {
  TrafficGame() : BenchGame(1080, 1920, 11, true) {}

  vk::game::BasicModuleState& bm() { return game->shared().BasicModule; }

  // Presses the start button and drives on through the countdown until the
  // traffic has come down around the player's car, steering a little.
  void startRun() {
    pressStart();
    for (int i = 0; i < 60 * 10; ++i) {
      if (i % 90 == 0) input.pointerDown(static_cast<float>((i * 37) % 1080), 1920 * 0.1f);
      if (i % 90 == 45) input.pointerUp();
      keepGoing();
      game->frame(1.0f / 60.0f, input.take());
    }
    input.pointerUp();
    game->frame(1.0f / 60.0f, input.take());
  }

  // The condition never runs out, so the run goes on at speed.
  void keepGoing() {
    vk::game::BasicModuleState& b = bm();
    b.isprCar = 20;
    if (b.speedCar < 400.0f) b.speedCar = 400.0f;
  }

  // Puts the traffic into its crowd and the player's car back on its line;
  // the objects follow in the cars' next steps, so the physics step of the
  // frame after sees them there.
  void crowd() {
    vk::game::BasicModuleState& b = bm();
    for (size_t i = 0; i < kCrowd.size(); ++i) {
      vk::game::TrafficCar& c = b.cars[i];
      c.xCar = kCrowd[i].x;
      c.yCar = kCrowd[i].y;
      c.ugolCar = kCrowd[i].heading;
      c.speedCar = c.bazSpCar;
    }
    b.carX = 0.0f;
    b.ugolPovorota = 0.0f;
    b.speedCar = 500.0f;
    b.isprCar = 20;
  }

  // Pairs of trigger boxes that overlap as the scene stands now: all of
  // them, traffic car on traffic car, and traffic car on the player's car.
  void countPairs(int& all, int& carOnCar, int& onMyCar) {
    std::array<const vk::GameObject*, vk::game::kTrafficCars> cars{};
    for (int i = 0; i < vk::game::kTrafficCars; ++i)
      cars[static_cast<size_t>(i)] = &game->scene().get("Car_" + vk::game::trafficSuffix(i));
    const vk::GameObject* myCar = &game->scene().get("My_Car");
    all = carOnCar = onMyCar = 0;
    std::vector<std::pair<const vk::GameObject*, vk::OrientedBox>> boxes;
    for (const auto& o : game->scene().objects())
      if (o->box() && o->box()->enabled) boxes.emplace_back(o.get(), vk::placeBox(*o->box(), o->transform));
    auto isCar = [&](const vk::GameObject* o) {
      for (const vk::GameObject* c : cars)
        if (c == o) return true;
      return false;
    };
    for (size_t i = 0; i < boxes.size(); ++i)
      for (size_t j = i + 1; j < boxes.size(); ++j)
        if (vk::overlaps(boxes[i].second, boxes[j].second)) {
          ++all;
          const vk::GameObject* a = boxes[i].first;
          const vk::GameObject* b = boxes[j].first;
          carOnCar += isCar(a) && isCar(b);
          onMyCar += (isCar(a) && b == myCar) || (a == myCar && isCar(b));
        }
  }

};

void BM_TrafficBusyRunFrame(benchmark::State& state) {
  TrafficGame g;
  g.startRun();
  if (g.bm().faza_Game != vk::game::kRunPhase || g.bm().timeStart != 0.0f) {
    state.SkipWithError("the start button did not start a run");
    return;
  }
  g.crowd();
  g.game->frame(0.02f, g.input.take());
  int pairs = 0, carPairs = 0, onMyCar = 0;
  g.countPairs(pairs, carPairs, onMyCar);
  if (carPairs < 5 || onMyCar < 2) {
    state.SkipWithError("the crowd does not hold the cars together");
    return;
  }
  long steps = 0, hits = 0;
  for (auto _ : state) {
    g.crowd();  // a few dozen stores, next to nothing beside the frame
    g.game->frame(0.02f, g.input.take());
    steps += g.game->engine().physicsStepsLastFrame();
    hits += g.bm().isprCar < 20;
    g.game->events().clear();
  }
  const double frames = static_cast<double>(state.iterations() ? state.iterations() : 1);
  state.counters["overlapping_pairs"] = pairs;
  state.counters["car_pairs"] = carPairs;
  state.counters["on_my_car"] = onMyCar;
  state.counters["steps_per_frame"] = static_cast<double>(steps) / frames;
  state.counters["hit_frames"] = static_cast<double>(hits) / frames;  // share of frames the player's car was hit
  state.counters["target_us"] = 20;
}
BENCHMARK(BM_TrafficBusyRunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
