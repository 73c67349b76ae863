#include "app/window_run.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <future>
#include <memory>

#include "app/ad_frame.h"
#include "app/focus_pause.h"
#include "app/frame_clock.h"
#include "app/game.h"
#include "app/options.h"
#include "app/run_setup.h"
#include "platform/headless/headless_audio.h"
#include "platform/input.h"
#include "platform/pointer_hiding.h"
#include "platform/sdl/sdl_backend.h"

namespace vk::app {
namespace {

// The start benchmark's line (scripts/start_bench.py): when the first frame
// went to the screen, on the clock the benchmark reads before it starts us.
void reportFirstFrame(const std::string& renderer) {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  std::printf("first frame %lld.%09ld\n", static_cast<long long>(t.tv_sec), t.tv_nsec);
  std::fflush(stdout);
  std::cerr << "vurmakline: renderer " << renderer << '\n';
}

// glibc raises its threshold for giving a large block its own mapping each
// time one such block is freed, so that later pictures' pixels (rasters,
// the driver's copies of textures) come from the heap, where the holes the
// menu's leave are seldom reused and never given back: measured, a played
// session's peak grew by 8 to 10 MiB so. A fixed threshold keeps every block
// of 128 KiB or more in its own mapping, returned when it is freed.
void keepLargeBlocksApart() {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace

int runWindowed(const Options& o, const std::string& assetDir) {
  keepLargeBlocksApart();
  std::string error;
  const std::string cacheDir = o.noCache ? std::string() : o.cacheDir ? *o.cacheDir : sdl::cachePath();
  std::string dataDir;
  if (o.dataDir) {
    dataDir = *o.dataDir;
  } else {
    dataDir = sdl::preferencePath(error);
    if (dataDir.empty())
      std::cerr << "vurmakline: no folder for the settings (" << error
                << "); settings are kept for this session only\n";
  }
  auto makeGame = [&](int w, int h) {
    GameOptions go = gameOptions(o, w, h);
    go.dataDir = dataDir;
    return std::make_unique<Game>(go);
  };

  // The game and its pictures are started while the window's renderer is
  // made, for the size the window will most likely have.
  // The asset check runs beside them too: it only reads the art, and only
  // writes the clips' lengths, which the pictures never look at.
  std::unique_ptr<Game> game;
  bool assetsOk = true;
  std::string assetError;
  std::future<bool> checked;
  sdl::StartedRasters started;
  sdl::WindowOptions wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.fullscreen = o.fullscreen;
  wo.beforeRenderer = [&](int w, int h) {
    game = makeGame(w, h);
    started = sdl::startWindowRasters(game->assets(), assetDir, w, h, cacheDir);
    checked = std::async(std::launch::async, [&] { return game->checkAssets(assetDir, assetError); });
  };
  std::unique_ptr<sdl::Window> window = sdl::openWindow(wo, error);
  if (checked.valid()) assetsOk = checked.get();
  if (!window) {
    std::cerr << "vurmakline: cannot open a window: " << error << '\n';
    return 1;
  }
  error = assetError;
  if (!game || game->options().screenW != window->pixelWidth() || game->options().screenH != window->pixelHeight()) {
    started.reset();
    game = makeGame(window->pixelWidth(), window->pixelHeight());
    assetsOk = game->checkAssets(assetDir, error);
  }
  if (!assetsOk) {
    std::cerr << "vurmakline: missing or broken asset: " << error << '\n';
    return 1;
  }
  std::unique_ptr<Renderer> renderer =
      window->createRenderer(game->assets(), assetDir, cacheDir, std::move(started), error);
  if (!renderer) {
    std::cerr << "vurmakline: missing or broken asset: " << error << '\n';
    return 1;
  }

  bool assetProblem = false;
  std::unique_ptr<AudioDevice> audio = sdl::openAudio(game->assets(), assetDir, error, assetProblem);
  if (!audio) {
    if (assetProblem) {
      std::cerr << "vurmakline: missing or broken asset: " << error << '\n';
      return 1;
    }
    std::cerr << "vurmakline: no sound device (" << error << "); playing without sound\n";
    audio = std::make_unique<HeadlessAudio>(game->assets());
  }

  std::unique_ptr<Device> desktop = sdl::createDesktopDevice();
  RunServices services(o, *desktop, game->events());
  game->start(*audio, services.device(), services.ads());
  sdl::setOverlay(*renderer, services.overlay());

  InputCollector input;
  PointerHiding pointer;
  FrameClock clock(window->now(), o.dt);
  FocusPause focus;
  bool startReported = false;
  while (window->pumpEvents(input)) {
    if (window->pixelWidth() != game->options().screenW || window->pixelHeight() != game->options().screenH) {
      // A new size: the game lays out again and the pictures are made (or
      // read from the cache) for it.
      game->resize(window->pixelWidth(), window->pixelHeight());
      renderer.reset();
      renderer = window->createRenderer(game->assets(), assetDir, cacheDir, nullptr, error);
      if (!renderer) {
        game->store().flush();
        std::cerr << "vurmakline: missing or broken asset: " << error << '\n';
        return 1;
      }
      sdl::setOverlay(*renderer, services.overlay());
    }
    if (!window->active()) {
      focus.lose(*game, *audio);
      window->waitForEvent(100);
      continue;
    }
    if (focus.regain(*audio, input)) clock.restart(window->now());
    const double now = window->now();
    const float dt = clock.step(now);
    frameWithAds(*game, services.demoAds(), dt, input.take());
    window->showPointer(pointer.update(game->shared().BasicModule.faza_Game == game::kRunPhase, now,
                                       window->lastPointerMotion()));
    game->events().clear();  // only the scripted mode reads them
    renderer->render(game->scene());
    if (!startReported) {
      if (o.reportStart) reportFirstFrame(window->rendererName());
      startReported = true;
      window->startGamepads();
      window->showIcon(assetDir + "/art");
    }
    const std::string broken = renderer->brokenAsset();
    if (!broken.empty()) {
      game->savePending();
      std::cerr << "vurmakline: missing or broken asset: " << broken << '\n';
      return 1;
    }
    if (game->quitRequested()) break;
    if (o.framesGiven && game->engine().frames() >= o.frames) break;
    window->paceFrame(60);
  }
  game->savePending();
  return 0;
}

}  // namespace vk::app
