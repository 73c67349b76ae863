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
#include <optional>
#include <utility>

#include "app/ad_frame.h"
#include "app/focus_pause.h"
#include "app/frame_clock.h"
#include "app/game.h"
#include "app/kept_sessions.h"
#include "app/options.h"
#include "app/recording.h"
#include "app/run_setup.h"
#include "app/script_play.h"
#include "app/session_recorder.h"
#include "app/state_dump.h"
#include "platform/headless/game_time_audio.h"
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

// --dump-frames: the state dump after every frame, one line each, as a
// script with a `dump` on every frame prints them headless.
class FrameDumps {
 public:
  FrameDumps(const Options& o, const std::string& assetDir) {
    if (!o.dumpFrames) return;
    std::string error;
    text_ = sdl::openTextMeasure(assetDir, error);
    if (text_) file_ = std::fopen(o.dumpFrames->c_str(), "w");
    if (!file_) std::cerr << "vurmakline: cannot write the dumps to " << *o.dumpFrames << '\n';
  }
  ~FrameDumps() {
    if (file_) std::fclose(file_);
  }
  void write(const Game& game, long frame) {
    if (!file_) return;
    const std::string line = jsonLine(stateDump(game, frame, *text_)) + "\n";
    std::fwrite(line.data(), 1, line.size(), file_);
  }

 private:
  std::unique_ptr<TextMeasure> text_;
  std::FILE* file_ = nullptr;
};

}  // namespace

int runWindowed(const Options& given, const std::string& assetDir) {
  keepLargeBlocksApart();
  std::string error;
  // Watching a recording: the game plays what it holds on the settings it
  // carries, in memory; the window's own input only ends it.
  Options o = given;
  std::optional<Recording> watched;
  if (o.replayFile) {
    Recording read;
    if (readRecordingFile(*o.replayFile, read, error) != RecordingFile::Read) {
      std::cerr << "vurmakline: " << (error.empty() ? *o.replayFile + ": not a recording" : error) << '\n';
      return 2;
    }
    for (const std::string& note : read.notes) std::cerr << "vurmakline: " << *o.replayFile << ": " << note << '\n';
    if (!read.stopped.empty()) std::cerr << "vurmakline: " << *o.replayFile << ": " << read.stopped << '\n';
    layHeaderUnder(read.header, o);
    o.dataDir.reset();
    watched = std::move(read);
  }
  const std::string cacheDir = o.noCache ? std::string() : o.cacheDir ? *o.cacheDir : sdl::cachePath();
  std::string dataDir;
  if (watched) {
    // No folder: the recording's settings, in memory.
  } else if (o.dataDir) {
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
  if (watched && (window->pixelWidth() != o.width || window->pixelHeight() != o.height))
    std::cerr << "vurmakline: the window is " << window->pixelWidth() << "x" << window->pixelHeight()
              << " pixels, the recording's screen " << o.width << "x" << o.height << "; it plays at its own\n";
  const int gameW = watched ? o.width : window->pixelWidth(), gameH = watched ? o.height : window->pixelHeight();
  if (!game || game->options().screenW != gameW || game->options().screenH != gameH) {
    started.reset();
    game = makeGame(gameW, gameH);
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
  std::unique_ptr<AudioDevice> audio;
  if (std::unique_ptr<AudioDevice> device = sdl::openAudio(game->assets(), assetDir, error, assetProblem))
    audio = std::make_unique<GameTimeAudio>(game->assets(), std::move(device));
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
  // The session is recorded as the game receives it; a watched one plays on
  // the stand-in advertising a replay plays on.
  SessionRecorder recorder;
  RecordingDevice recordedDevice(services.device(), recorder);
  RecordingHeader header;
  header.seed = game->options().seed;
  header.screenW = game->options().screenW;
  header.screenH = game->options().screenH;
  header.language = services.device().languageName();
  header.network = services.device().networkReachable();
  header.demoAds = o.demoAds;
  std::optional<StandInAds> watchAds;
  if (watched) {
    watchAds.emplace(o.demoAds, game->events());
    game->start(*audio, services.device(), watchAds->service());
    sdl::setOverlay(*renderer, watchAds->overlay());
  } else {
    game->start(*audio, recordedDevice, services.ads());
    sdl::setOverlay(*renderer, services.overlay());
  }
  header.settings = game->startingSettings();
  recorder.setHeader(header);
  auto keepSessions = [&] {
    if (watched) return;
    if (!keepSession(dataDir, recorder.text(), recordsRaised(game->startingSettings(), game->store()), error))
      std::cerr << "vurmakline: the session is not kept: " << error << '\n';
  };

  InputCollector input;
  InputCollector replayInput;
  std::optional<ScriptPlayer> player;
  FrameDumps dumps(o, assetDir);
  if (watched)
    player.emplace(watched->commands, o,
                   ScriptTarget{*game, replayInput, services.device(), watchAds->service(), watchAds->demo()});
  else
    input.watch(&recorder);
  PointerHiding pointer;
  FrameClock clock(window->now(), o.dt);
  FocusPause focus;
  bool startReported = false;
  while (window->pumpEvents(input)) {
    if (watched) {
      // Escape or Back ends watching; the recording's own end does too.
      if (input.take().backPresses > 0 || watched->commands.empty()) break;
      if (!window->active()) {
        window->waitForEvent(100);
        continue;
      }
      const bool more = player->step([&](const ScriptCommand&, long) { return true; });
      dumps.write(*game, player->frames() - 1);
      renderer->render(game->scene());
      game->events().clear();
      if (!more) break;
      window->paceFrame(60);
      continue;
    }
    if (window->pixelWidth() != game->options().screenW || window->pixelHeight() != game->options().screenH) {
      // A new size: the game lays out again and the pictures are made (or
      // read from the cache) for it.
      recorder.resized(window->pixelWidth(), window->pixelHeight());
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
      if (!focus.away()) {
        recorder.focusLost();
        focus.lose(*game, *audio);
        keepSessions();
      }
      window->waitForEvent(100);
      continue;
    }
    if (focus.regain(*audio, input)) clock.restart(window->now());
    const double now = window->now();
    const float dt = clock.step(now);
    frameWithAds(*game, services.demoAds(), dt, input.take());
    recorder.frameRan(dt);
    dumps.write(*game, recorder.frames() - 1);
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
  input.watch(nullptr);
  game->savePending();
  keepSessions();
  return 0;
}

}  // namespace vk::app
