// Figures of DESIGN.md's targets: game logic and physics of one frame, the
// busy run frame (busy_run.h) drawn by the game's software renderer at
// 480 x 800 and 1080 x 1920 beside a floor program drawing the same textures
// at the same places, and the start up to the first menu frame with every
// picture rasterised. Run: build/release/bench/vk_bench

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>

#include "app/game.h"
#include "bench_game.h"
#include "busy_run.h"
#include "platform/input.h"
#include "platform/renderer.h"
#include "platform/sdl/draw_calls.h"
#include "platform/sdl/scene_renderers.h"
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

// A window resized during a run: the game laid out again for the other size
// (the pictures' specs, the scene built afresh at both sizes and compared,
// every script's items), in turn between 9:16 and 9:20. Not the pictures,
// which the window's new renderer makes or reads from the cache.
void BM_GameResize(benchmark::State& state) {
  BenchGame g(1080, 1920);
  g.startRun();
  bool tall = false;
  for (auto _ : state) {
    tall = !tall;
    g.game->resize(1080, tall ? 2400 : 1920);
  }
}
BENCHMARK(BM_GameResize)->Unit(benchmark::kMillisecond);

// The busy run frame and the game's offscreen renderer for it; false, with
// the benchmark skipped, when either cannot be had.
struct BusyScreen {
  explicit BusyScreen(benchmark::State& state)
      : w(static_cast<int>(state.range(0))), h(static_cast<int>(state.range(1))), run(w, h) {
    const std::string lacking = run.build();
    if (!lacking.empty()) {
      state.SkipWithError(("not a busy frame: " + lacking).c_str());
      return;
    }
    std::string error;
    renderer = vk::sdl::makeOffscreenRenderer(w, h, run.game->assets(), assetDir(), error);
    if (!renderer) {
      state.SkipWithError(error.c_str());
      return;
    }
    // As in play, the frame before was the same: what is kept is kept.
    renderer->render(run.game->scene());
    renderer->render(run.game->scene());
    // VK_BENCH_SHOTS=DIR: the frame as drawn, busy_WxH.png, to look at.
    if (const char* dir = std::getenv("VK_BENCH_SHOTS")) {
      const std::string path = std::string(dir) + "/busy_" + std::to_string(w) + "x" + std::to_string(h) + ".png";
      if (!renderer->screenshot(run.game->scene(), path, error)) state.SkipWithError(error.c_str());
    }
  }
  int w, h;
  vk::bench::BusyRun run;
  std::unique_ptr<vk::sdl::OffscreenRenderer> renderer;
};

// The game's drawing of the frame: the layout, the sprites sorted and culled,
// each texture's modes set and copied, the labels looked up, and the flush.
void BM_SoftwareRenderedFrame(benchmark::State& state) {
  BusyScreen screen(state);
  if (!screen.renderer) return;
  for (auto _ : state) screen.renderer->render(screen.run.game->scene());
  state.counters["target_ms"] = 8;
}
BENCHMARK(BM_SoftwareRenderedFrame)->Args({480, 800})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The same frame while the player turns the wheel: its angle is new in every
// frame, so the renderer turns the whole wheel picture each time, as it does
// while a finger moves on it (the trees and the traffic keep their turns).
void BM_SoftwareRenderedFrameWheelTurning(benchmark::State& state) {
  BusyScreen screen(state);
  if (!screen.renderer) return;
  vk::Transform& wheel = screen.run.game->scene().get("Control").transform;
  const float held = wheel.rotation;
  long frame = 0;
  for (auto _ : state) {
    wheel.rotation = held + static_cast<float>(++frame % 7200) * 0.0125f;
    screen.renderer->render(screen.run.game->scene());
  }
  wheel.rotation = held;
}
BENCHMARK(BM_SoftwareRenderedFrameWheelTurning)->Args({480, 800})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

// The floor: the SDL calls the game's frame made, recorded once, replayed on
// the same software renderer, target surface and textures, and flushed.
void BM_FloorRenderedFrame(benchmark::State& state) {
  BusyScreen screen(state);
  if (!screen.renderer) return;
  std::vector<vk::sdl::DrawCall> calls;
  screen.renderer->drawer().record(&calls);
  screen.renderer->render(screen.run.game->scene());
  screen.renderer->drawer().record(nullptr);
  SDL_Renderer* sdl = screen.renderer->sdlRenderer();
  for (auto _ : state) {
    vk::sdl::replay(sdl, calls);
    SDL_RenderFlush(sdl);
  }
  state.counters["calls"] = static_cast<double>(calls.size());
}
BENCHMARK(BM_FloorRenderedFrame)->Args({480, 800})->Args({1080, 1920})->Unit(benchmark::kMillisecond);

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
