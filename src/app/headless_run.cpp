#include "app/headless_run.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>

#include "app/ad_frame.h"
#include "app/game.h"
#include "app/headless_game.h"
#include "app/input_text.h"
#include "app/options.h"
#include "app/recording.h"
#include "app/run_setup.h"
#include "app/script_file.h"
#include "app/script_play.h"
#include "app/state_dump.h"
#include "core/field_table.h"
#include "platform/sdl/sdl_backend.h"

namespace vk::app {
namespace {

bool ensureFolder(const std::string& path, std::string& error) {
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    error = path + " is not a folder";
    return false;
  }
  if (mkdir(path.c_str(), 0755) != 0) {
    error = "cannot create " + path + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

int runHeadless(const Options& given, const std::string& assetDir, std::ostream& out, std::ostream& err) {
  // Every message names what it is about, a path or a script's text among
  // them, with control bytes escaped so that none reaches the terminal.
  auto say = [&err](const std::string& message) { err << printable(message) << '\n'; };

  // A recording's header stands under the command line's options.
  Options o = given;
  std::vector<ScriptCommand> commands;
  std::optional<Recording> recording;
  if (o.scriptFile) {
    std::string error;
    Recording read;
    const RecordingFile kind = readRecordingFile(*o.scriptFile, read, error);
    if (kind == RecordingFile::Failed) {
      say("vurmakline: " + error);
      return 2;
    }
    if (kind == RecordingFile::Read && o.dataDir) {
      say("vurmakline: --data-dir: a recording replays on the settings it carries, in memory, and writes none");
      return 2;
    }
    if (kind == RecordingFile::Read) {
      for (const std::string& note : read.notes) say("vurmakline: " + *o.scriptFile + ": " + note);
      if (!read.stopped.empty()) say("vurmakline: " + *o.scriptFile + ": " + read.stopped);
      layHeaderUnder(read.header, o);
      commands = read.commands;
      recording = std::move(read);
    } else if (!readScriptFile(*o.scriptFile, commands, error)) {
      say("vurmakline: " + error);
      return 2;
    }
    for (const ScriptCommand& c : commands)
      if (c.type == ScriptCommand::Type::Shot && !o.screenshotDir) {
        say("vurmakline: " + *o.scriptFile + ": line " + std::to_string(c.line) + ": shot needs --screenshot-dir");
        return 2;
      }
  }

  // A screenshot folder that is a file is bad input, found before the game
  // reads or writes anything; one that cannot be made is found when it is.
  if (struct stat st {}; o.screenshotDir && stat(o.screenshotDir->c_str(), &st) == 0 && !S_ISDIR(st.st_mode)) {
    say("vurmakline: " + *o.screenshotDir + " is not a folder");
    return 2;
  }

  // The script sets what the network reports and what the stand-in service has loaded.
  const std::unique_ptr<HeadlessGame> scripted = scriptedGame(o, say);
  HeadlessGame& headless = *scripted;
  Game& game = *headless.game;

  std::string error;
  if (!headless.load(assetDir, error)) {
    say("vurmakline: missing or broken asset: " + error);
    return 1;
  }
  // The dump reports where text is drawn, so it measures it with the font
  // the renderer draws with, with or without a renderer.
  std::unique_ptr<TextMeasure> text = sdl::openTextMeasure(assetDir, error);
  if (!text) {
    err << "vurmakline: missing or broken asset: " << error << '\n';
    return 1;
  }
  std::unique_ptr<Renderer> renderer;
  if (o.screenshotDir) {
    if (!ensureFolder(*o.screenshotDir, error)) {
      say("vurmakline: " + error);
      return 1;
    }
    renderer = sdl::createOffscreenRenderer(o.width, o.height, game.assets(), assetDir, error,
                                            o.cacheDir ? *o.cacheDir : std::string());
    if (!renderer) {
      say("vurmakline: missing or broken asset: " + error);
      return 1;
    }
  }

  int shotW = o.width, shotH = o.height;
  OverridingDevice& device = headless.device;
  FakeAdService& ads = headless.ads();
  headless.start();
  if (renderer) sdl::setOverlay(*renderer, headless.overlay());

  // A dump reports the events since the last one: the log is emptied once a
  // dump has been printed.
  bool dumped = false;
  auto printDump = [&](long frame) {
    out << jsonLine(stateDump(game, frame, *text)) << '\n';
    game.events().clear();
    dumped = true;
  };

  const bool nothingToPlay = recording && commands.empty();
  const bool played = nothingToPlay || playScript(commands, o, {game, headless.input, device, ads, headless.demoAds()},
                                 [&](const ScriptCommand& c, long frame) {
                                   if (c.type == ScriptCommand::Type::Dump) {
                                     printDump(frame);
                                     return true;
                                   }
                                   const std::string path = *o.screenshotDir + "/" + c.name + ".png";
                                   // A recording's `screen` may have resized the game.
                                   const int w = game.options().screenW, h = game.options().screenH;
                                   if (w != shotW || h != shotH) {
                                     renderer.reset();
                                     renderer = sdl::createOffscreenRenderer(w, h, game.assets(), assetDir, error,
                                                                             o.cacheDir ? *o.cacheDir : std::string());
                                     if (!renderer) {
                                       say("vurmakline: missing or broken asset: " + error);
                                       return false;
                                     }
                                     sdl::setOverlay(*renderer, headless.overlay());
                                     shotW = w;
                                     shotH = h;
                                   }
                                   if (renderer->screenshot(game.scene(), path, error)) return true;
                                   say("vurmakline: cannot write the screenshot " + path + ": " + error);
                                   return false;
                                 });
  if (!played) return 1;
  game.savePending();
  if (!o.scriptFile && !dumped) printDump(game.engine().frames() - 1);
  out.flush();
  return recording && !recording->stopped.empty() ? 2 : 0;
}

}  // namespace vk::app
