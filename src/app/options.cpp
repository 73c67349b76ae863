#include "app/options.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <utility>

#include "app/input_text.h"
#include "app/option_reader.h"
#include "app/recording.h"

namespace vk::app {

namespace {

// The command line's check of an option's value: the reader the browser's
// scripted mode reads its options with.
CLI::Validator readBy(const std::string& name, const std::string& what) {
  return CLI::Validator(
      [name](std::string& v) {
        Options scratch;
        return readOptionValue(name, v, scratch);
      },
      what);
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
  Options o;
  CLI::App cli{"Vurmakline: a top-down road driving game.\n"
               "Without --headless the game opens its window; with it, the game runs\n"
               "without window or sound for scripts, tests and probes."};
  cli.set_version_flag("--version", kGameVersion);

  std::string size, screen, network;
  std::string framesText, seedText;
  std::string dt, lang, dataDir, assetDir, cacheDir, script, shots, replay, dumpFrames;

  cli.add_flag("--headless", o.headless, "Run without window or sound device");
  auto* sizeOpt = cli.add_option("--size", size, "Window size in logical pixels (default 480x800)")
                      ->check(readBy("--size", "WxH"));
  auto* screenOpt = cli.add_option("--screen", screen, "Headless screen size in pixels (default 480x800)")
                        ->check(readBy("--screen", "WxH"));
  cli.add_flag("--fullscreen", o.fullscreen, "Fill the display");
  auto* dtOpt = cli.add_option("--dt", dt, "Fixed frame delta in seconds (headless default 1/60)")
                    ->check(readBy("--dt", "SECONDS in 0.0001 to 1"));
  auto* framesOpt = cli.add_option("--frames", framesText, "Stop after this many frames")->check(readBy("--frames", "N"));
  auto* seedOpt = cli.add_option("--seed", seedText, "Seed of the random numbers (default: from the clock)")
                      ->check(readBy("--seed", "N"));
  auto* langOpt = cli.add_option("--lang", lang, "Device language name, e.g. Russian or English")
                      ->check(readBy("--lang", "NAME"));
  auto* netOpt = cli.add_option("--network", network, "Network reachability: on or off")
                     ->check(readBy("--network", "{on,off}"));
  auto* dataOpt = cli.add_option("--data-dir", dataDir, "Folder of the settings file");
  auto* assetOpt = cli.add_option("--assets", assetDir, "Asset folder (default: beside the program, or ../share/vurmakline/assets from it)");
  auto* cacheOpt = cli.add_option("--cache-dir", cacheDir, "Folder of the picture cache (window default: the user's cache folder)");
  cli.add_flag("--no-cache", o.noCache, "Rasterise every picture, reading and writing no cache");
  cli.add_flag("--report-start", o.reportStart,
               "Print 'first frame <seconds>' on the monotonic clock once the first frame is shown");
  auto* scriptOpt = cli.add_option("--script", script, "Headless: script of input and probes")->check(CLI::ExistingFile);
  auto* shotOpt = cli.add_option("--screenshot-dir", shots, "Headless: folder for the shot command's PNG files");
  auto* replayOpt = cli.add_option("--replay", replay, "Window: watch a recorded session (Escape or Back ends it)")
                        ->check(CLI::ExistingFile);
  auto* dumpFramesOpt =
      cli.add_option("--dump-frames", dumpFrames, "Window: write the state dump of every frame to this file, a line each");
  cli.add_flag("--shuffle-order", o.shuffleOrder, "Run the scripts in a new random order every frame");
  cli.add_flag("--demo-ads", o.demoAds, "Use the demonstration advertising service, which loads and shows ads by itself");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::CallForVersion& e) {
    exitCode = cli.exit(e);
    return std::nullopt;
  } catch (const CLI::ParseError& e) {
    std::cerr << "vurmakline: " << printable(e.what()) << "\nRun 'vurmakline --help' for the options.\n";
    exitCode = 2;
    return std::nullopt;
  }

  auto fail = [&](const std::string& message) {
    std::cerr << "vurmakline: " << printable(message) << "\nRun 'vurmakline --help' for the options.\n";
    exitCode = 2;
    return std::nullopt;
  };
  if (o.headless && !size.empty()) return fail("--size is for the window; use --screen with --headless");
  if (!o.headless && !screen.empty()) return fail("--screen needs --headless; the window takes --size");
  if (!o.headless && (*scriptOpt || *shotOpt)) return fail("--script and --screenshot-dir need --headless");
  if (o.headless && o.fullscreen) return fail("--fullscreen is for the window");
  if (o.headless && *replayOpt) return fail("--replay is for the window; headless, --script plays a recording");
  if (o.headless && *dumpFramesOpt) return fail("--dump-frames is for the window; headless, the script dumps");
  if (o.headless && o.reportStart)
    return fail("--report-start is for the window; a headless run shows no frame on a screen");
  // Each value was checked as it was parsed: read in turn, none is refused.
  const std::pair<CLI::Option*, const std::string*> values[] = {
      {sizeOpt, &size}, {screenOpt, &screen}, {dtOpt, &dt},      {framesOpt, &framesText},
      {seedOpt, &seedText}, {langOpt, &lang}, {netOpt, &network}};
  for (const auto& [option, text] : values)
    if (*option) readOptionValue(option->get_name(), *text, o);
  if (*dataOpt) {
    if (dataDir.empty()) return fail("--data-dir must not be empty");
    o.dataDir = dataDir;
  }
  if (*assetOpt) {
    if (assetDir.empty()) return fail("--assets must not be empty");
    o.assetDir = assetDir;
  }
  if (*cacheOpt) {
    if (cacheDir.empty()) return fail("--cache-dir must not be empty");
    if (o.noCache) return fail("--cache-dir and --no-cache exclude each other");
    o.cacheDir = cacheDir;
  }
  if (*scriptOpt) o.scriptFile = script;
  if (*replayOpt) o.replayFile = replay;
  if (*dumpFramesOpt) {
    if (dumpFrames.empty()) return fail("--dump-frames must not be empty");
    o.dumpFrames = dumpFrames;
  }
  if (*shotOpt) {
    if (shots.empty()) return fail("--screenshot-dir must not be empty");
    o.screenshotDir = shots;
  }
  exitCode = 0;
  return o;
}

}  // namespace vk::app
