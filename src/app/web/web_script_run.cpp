#include "app/web/web_script_run.h"

#include <iostream>
#include <memory>
#include <sstream>
#include <vector>

#include "app/game.h"
#include "app/headless_game.h"
#include "app/input_text.h"
#include "app/recording.h"
#include "app/run_setup.h"
#include "app/script_file.h"
#include "app/script_play.h"
#include "app/state_dump.h"
#include "platform/clip_length_table.h"
#include "platform/web/web_device.h"

namespace vk::app {
namespace {

// The browser's facts, with addresses recorded in the dump rather than opened.
class ScriptedDevice : public web::WebDevice {
 public:
  void openAddress(const std::string&) override {}
};

// The clips' lengths come from the build's table: the clips themselves
// reach the page behind its first frame.
bool clipLengthsFromTable(AssetCatalog& assets, const std::string& assetDir, std::string& error) {
  return loadClipLengthTable(assets, assetDir + "/sound/lengths.txt", error);
}

}  // namespace

bool runWebScript(const std::string& script, const Options& given, const std::string& assetDir, TextMeasure& text,
                  const ScriptShot& shot, std::string& dumps, std::string& error) {
  // A recording plays on its header, under the options given, as the
  // desktop's headless mode plays it; what stops it short is on the console.
  Options o = given;
  std::vector<ScriptCommand> commands;
  if (looksLikeRecording(script)) {
    Recording read;
    if (!readRecording(script, false, read, error)) return false;
    for (const std::string& note : read.notes) std::cerr << "vurmakline: " << printable(note) << '\n';
    if (!read.stopped.empty()) std::cerr << "vurmakline: " << printable(read.stopped) << '\n';
    layHeaderUnder(read.header, o);
    commands = std::move(read.commands);
    if (commands.empty()) {
      dumps.clear();
      return true;
    }
  } else if (!parseScript(script, commands, error)) {
    return false;
  }
  for (const ScriptCommand& c : commands)
    if (c.type == ScriptCommand::Type::Shot && !shot) {
      error = "line " + std::to_string(c.line) + ": shot: the browser takes its own screenshots";
      return false;
    }

  HeadlessHost host;
  host.device = std::make_unique<ScriptedDevice>();
  host.clipLengths = clipLengthsFromTable;
  const std::unique_ptr<HeadlessGame> scripted = scriptedGame(
      o, [](const std::string& m) { std::cerr << "vurmakline: " << printable(m) << '\n'; }, std::move(host));
  HeadlessGame& headless = *scripted;
  Game& game = *headless.game;
  if (!headless.load(assetDir, error)) {
    error = "missing or broken asset: " + error;
    return false;
  }
  headless.start();

  std::ostringstream out;
  auto printDump = [&](long frame) {
    out << jsonLine(stateDump(game, frame, text)) << '\n';
    game.events().clear();
  };
  const bool played = playScript(commands, o, {game, headless.input, headless.device, headless.ads(), headless.demoAds()},
                                 [&](const ScriptCommand& c, long frame) {
                                   if (c.type == ScriptCommand::Type::Dump) {
                                     printDump(frame);
                                     return true;
                                   }
                                   if (shot(game, c.name, error)) return true;
                                   error = "line " + std::to_string(c.line) + ": shot " + c.name + ": " + error;
                                   return false;
                                 });
  if (!played) return false;
  game.store().flush();
  dumps = out.str();
  return true;
}

}  // namespace vk::app
