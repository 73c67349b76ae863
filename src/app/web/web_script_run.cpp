#include "app/web/web_script_run.h"

#include <iostream>
#include <sstream>
#include <vector>

#include "app/game.h"
#include "app/input_text.h"
#include "app/run_setup.h"
#include "app/script_file.h"
#include "app/script_play.h"
#include "app/state_dump.h"
#include "platform/asset_check.h"
#include "platform/clip_length_table.h"
#include "platform/headless/headless_audio.h"
#include "platform/input.h"
#include "platform/web/web_device.h"

namespace vk::app {
namespace {

// The browser's facts, with addresses recorded in the dump rather than opened.
class ScriptedDevice : public web::WebDevice {
 public:
  void openAddress(const std::string&) override {}
};

}  // namespace

bool runWebScript(const std::string& script, const Options& o, const std::string& assetDir, TextMeasure& text,
                  const ScriptShot& shot, std::string& dumps, std::string& error) {
  std::vector<ScriptCommand> commands;
  if (!parseScript(script, commands, error)) return false;
  for (const ScriptCommand& c : commands)
    if (c.type == ScriptCommand::Type::Shot && !shot) {
      error = "line " + std::to_string(c.line) + ": shot: the browser takes its own screenshots";
      return false;
    }

  GameOptions go = gameOptions(o, o.width, o.height);
  go.shuffleOrder = o.shuffleOrder;
  go.warn = [](const std::string& m) { std::cerr << "vurmakline: " << printable(m) << '\n'; };
  Game game(go);
  // The clips' lengths come from the build's table: the clips themselves
  // reach the page behind its first frame.
  if (!loadClipLengthTable(game.assets(), assetDir + "/sound/lengths.txt", error) ||
      !checkArt(game.assets(), assetDir + "/art", error)) {
    error = "missing or broken asset: " + error;
    return false;
  }
  HeadlessAudio audio(game.assets());
  ScriptedDevice host;
  RunServices services(o, host, game.events(), RunServices::StandInAds::Always);
  OverridingDevice& device = services.device();
  FakeAdService& ads = *services.standInAds();
  game.start(audio, device, ads);

  std::ostringstream out;
  auto printDump = [&](long frame) {
    out << jsonLine(stateDump(game, frame, text)) << '\n';
    game.events().clear();
  };
  InputCollector input;
  const bool played = playScript(commands, o, {game, input, device, ads, services.demoAds()},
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
