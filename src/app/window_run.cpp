#include "app/window_run.h"

#include <algorithm>
#include <iostream>
#include <memory>
#include <chrono>
#include <cstdio>
static double T(){timespec t; clock_gettime(CLOCK_MONOTONIC,&t); return t.tv_sec+t.tv_nsec*1e-9;}
#define TP(n) fprintf(stderr,"T %s %.3f\n",n,T())

#include "app/ad_frame.h"
#include "app/game.h"
#include "app/options.h"
#include "app/run_setup.h"
#include "platform/headless/headless_audio.h"
#include "platform/input.h"
#include "platform/sdl/sdl_backend.h"

namespace vk::app {

int runWindowed(const Options& o, const std::string& assetDir) {
  TP("enter");
  std::string error;
  sdl::WindowOptions wo;
  wo.width = o.width;
  wo.height = o.height;
  wo.fullscreen = o.fullscreen;
  std::unique_ptr<sdl::Window> window = sdl::openWindow(wo, error);
  if (!window) {
    std::cerr << "vurmakline: cannot open a window: " << error << '\n';
    return 1;
  }

  TP("window");
  GameOptions go = gameOptions(o, window->pixelWidth(), window->pixelHeight());
  if (!o.dataDir) {
    go.dataDir = sdl::preferencePath(error);
    if (go.dataDir.empty())
      std::cerr << "vurmakline: no folder for the settings (" << error
                << "); settings are kept for this session only\n";
  }
  Game game(go);
  if (!game.checkAssets(assetDir, error)) {
    std::cerr << "vurmakline: missing or broken asset: " << error << '\n';
    return 1;
  }
  TP("checked");
  const std::string cacheDir = o.noCache ? std::string() : o.cacheDir ? *o.cacheDir : sdl::cachePath();
  std::unique_ptr<Renderer> renderer = window->createRenderer(game.assets(), assetDir, cacheDir, error);
  if (!renderer) {
    std::cerr << "vurmakline: missing or broken asset: " << error << '\n';
    return 1;
  }

  TP("renderer");
  bool assetProblem = false;
  std::unique_ptr<AudioDevice> audio = sdl::openAudio(game.assets(), assetDir, error, assetProblem);
  if (!audio) {
    if (assetProblem) {
      std::cerr << "vurmakline: missing or broken asset: " << error << '\n';
      return 1;
    }
    std::cerr << "vurmakline: no sound device (" << error << "); playing without sound\n";
    audio = std::make_unique<HeadlessAudio>(game.assets());
  }

  TP("audio");
  std::unique_ptr<Device> desktop = sdl::createDesktopDevice();
  RunServices services(o, *desktop, game.events(), RunServices::StandInAds::OnlyForDemo);
  game.start(*audio, services.device(), services.ads());
  renderer->setDemoAds(services.demoAds());

  InputCollector input;
  double last = window->now();
  bool paused = false;
  while (window->pumpEvents(input)) {
    if (!window->active()) {
      // In the background time stands still and the settings are safe on disk.
      if (!paused) {
        game.store().flush();
        audio->pauseAll();
        paused = true;
      }
      window->waitForEvent(100);
      continue;
    }
    if (paused) {
      audio->resumeAll();
      paused = false;
      last = window->now();
      input.take();  // what happened while away is not this frame's input
    }
    const double now = window->now();
    const float dt = o.dt ? static_cast<float>(*o.dt) : static_cast<float>(std::clamp(now - last, 0.0, 0.1));
    last = now;
    frameWithAds(game, services.demoAds(), dt, input.take());
    game.events().clear();  // only the scripted mode reads them
    TP("framelogic");
    renderer->render(game.scene());
    TP("frame");
    const std::string broken = renderer->brokenAsset();
    if (!broken.empty()) {
      game.store().flush();
      std::cerr << "vurmakline: missing or broken asset: " << broken << '\n';
      return 1;
    }
    if (game.quitRequested()) break;
    if (o.framesGiven && game.engine().frames() >= o.frames) break;
    window->paceFrame(60);
  }
  game.store().flush();
  TP("end");
  return 0;
}

}  // namespace vk::app
