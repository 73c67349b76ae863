// Game logic and physics of one busy run frame (busy_run.h): the whole game
// on headless services, all twelve traffic cars moving with several of them
// in contact with each other and two with the player's car, their sensors
// braking them, the pedestrians placed on the crossing among the traffic, the
// smoke puffs drifting, the embankment's cars crossing its bridge. DESIGN.md's
// target for it is a median under 20 us. Each iteration is a frame of 0.02 s,
// so that every frame holds exactly one physics step, played from the busy
// frame's shared state.
// Run: build/release/bench/vk_bench --benchmark_filter=Busy --benchmark_repetitions=10

#include <benchmark/benchmark.h>

#include <string>

#include "app/game.h"
#include "busy_run.h"

namespace {

void BM_TrafficBusyRunFrame(benchmark::State& state) {
  vk::bench::BusyRun g(1080, 1920);
  const std::string lacking = g.build();
  if (!lacking.empty()) {
    state.SkipWithError(("not a busy frame: " + lacking).c_str());
    return;
  }
  const vk::bench::BusyRun::Pairs pairs = g.countPairs();
  long steps = 0, hits = 0;
  for (auto _ : state) {
    g.restore();  // a copy of a few hundred bytes, next to nothing beside the frame
    g.game->frame(vk::bench::BusyRun::kFrame, g.input.take());
    steps += g.game->engine().physicsStepsLastFrame();
    hits += g.bm().isprCar < vk::bench::BusyRun::kCondition;
    g.game->events().clear();
  }
  const double frames = static_cast<double>(state.iterations() ? state.iterations() : 1);
  state.counters["overlapping_pairs"] = pairs.all;
  state.counters["car_pairs"] = pairs.carOnCar;
  state.counters["on_my_car"] = pairs.onMyCar;
  state.counters["on_pedestrians"] = pairs.onPedestrian;
  state.counters["steps_per_frame"] = static_cast<double>(steps) / frames;
  state.counters["hit_frames"] = static_cast<double>(hits) / frames;  // share of frames the player's car was hit
  state.counters["target_us"] = 20;
}
BENCHMARK(BM_TrafficBusyRunFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
