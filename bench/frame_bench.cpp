// Figures of DESIGN.md's targets: game logic and physics of one frame, one
// software-rendered frame at 1080 x 1920, and the start up to the first menu
// frame with every picture rasterised. Run: build/release/bench/vk_bench

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/game.h"
#include "bench_game.h"
#include "platform/ad_service.h"
#include "platform/headless/headless_audio.h"
#include "platform/input.h"
#include "platform/overriding_device.h"
#include "platform/renderer.h"
#include "platform/sdl/sdl_backend.h"

namespace {

using vk::bench::assetDir;

// A started game on headless services.
struct BenchGame : vk::bench::BenchGame {
  BenchGame(int w, int h) : vk::bench::BenchGame(w, h, 3) {}
  // Presses the start button and drives until the traffic is about.
  void startRun() {
    pressStart();
    for (int i = 0; i < 60 * 8; ++i) game->frame(1.0f / 60.0f, input.take());
  }
};

void BM_RunFrameLogic(benchmark::State& state) {
  BenchGame g(1080, 1920);
  g.startRun();
  if (g.game->shared().BasicModule.faza_Game != vk::game::kRunPhase) {
    state.SkipWithError("the start button did not start a run");
    return;
  }
  for (auto _ : state) {
    g.game->frame(1.0f / 60.0f, g.input.take());
    g.game->events().clear();
  }
}
BENCHMARK(BM_RunFrameLogic)->Unit(benchmark::kMicrosecond);

void BM_SoftwareRenderedFrame(benchmark::State& state) {
  BenchGame g(1080, 1920);
  std::string error;
  auto renderer = vk::sdl::createOffscreenRenderer(1080, 1920, g.game->assets(), assetDir(), error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  g.startRun();
  for (auto _ : state) renderer->render(g.game->scene());
}
BENCHMARK(BM_SoftwareRenderedFrame)->Unit(benchmark::kMillisecond);

void BM_StartToFirstMenuFrame(benchmark::State& state) {
  for (auto _ : state) {
    BenchGame g(1080, 1920);
    std::string error;
    auto renderer = vk::sdl::createOffscreenRenderer(1080, 1920, g.game->assets(), assetDir(), error);
    if (!renderer) {
      state.SkipWithError(error.c_str());
      return;
    }
    g.game->frame(1.0f / 60.0f, g.input.take());
    renderer->render(g.game->scene());
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_StartToFirstMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
