#include "app/options.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <iostream>
#include <limits>

#include "app/input_text.h"
#include "core/echoed_text.h"

namespace vk::app {

using game::echoed;

bool parseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  auto whole = [](const std::string& s, int& out) {
    if (s.empty()) return false;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out >= 64 && out <= 16384;
  };
  int w = 0, h = 0;
  if (!whole(text.substr(0, x), w) || !whole(text.substr(x + 1), h)) return false;
  width = w;
  height = h;
  return true;
}

namespace {

// Numbers on the command line are decimal, as a script's are: strtod and
// CLI11 would also read 0x forms, and CLI11 a leading 0 as octal.
bool decimalText(const std::string& v) {
  return !v.empty() && v.find_first_not_of("0123456789.eE+-") == std::string::npos;
}

// A number of seconds from `low` to `high`; NaN and infinities are refused
// (CLI::Range lets NaN through: it compares false with both bounds).
CLI::Validator secondsFrom(double low, double high) {
  const std::string range = CLI::detail::to_string(low) + " to " + CLI::detail::to_string(high);
  return CLI::Validator(
      [=](std::string& v) -> std::string {
        char* end = nullptr;
        const double d = std::strtod(v.c_str(), &end);
        if (decimalText(v) && end == v.c_str() + v.size() && std::isfinite(d) && d >= low && d <= high) return {};
        return "expected a number of seconds from " + range + ", not '" + echoed(v) + "'";
      },
      "SECONDS in " + range);
}

// A whole decimal number from `low` to `high`, digits only.
template <class Number>
bool wholeDecimal(const std::string& v, Number low, Number high, Number& out) {
  if (v.empty() || v.find_first_not_of("0123456789") != std::string::npos) return false;
  Number n{};
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
  if (ec != std::errc() || end != v.data() + v.size() || n < low || n > high) return false;
  out = n;
  return true;
}

CLI::Validator wholeNumber(long long low, unsigned long long high, const std::string& what) {
  const std::string says = "expected a whole number" + what + " from " + std::to_string(low) + " to " +
                           std::to_string(high) + ", not '";
  return CLI::Validator(
      [=](std::string& v) -> std::string {
        unsigned long long n = 0;
        if (wholeDecimal<unsigned long long>(v, static_cast<unsigned long long>(low), high, n)) return {};
        return says + echoed(v) + "'";
      },
      "N");
}

}  // namespace

std::optional<Options> parseOptions(int argc, char** argv, int& exitCode) {
  Options o;
  CLI::App cli{"Vurmakline: a top-down road driving game.\n"
               "Without --headless the game opens its window; with it, the game runs\n"
               "without window or sound for scripts, tests and probes."};
  cli.set_version_flag("--version", "0.1.0");

  std::string size, screen, network;
  std::string framesText, seedText;
  double dt = 0.0;
  std::string lang, dataDir, assetDir, cacheDir, script, shots;

  auto sizeCheck = CLI::Validator(
      [](std::string& v) {
        int w, h;
        return parseSize(v, w, h) ? std::string() : "expected WIDTHxHEIGHT such as 480x800";
      },
      "WxH");
  cli.add_flag("--headless", o.headless, "Run without window or sound device");
  cli.add_option("--size", size, "Window size in logical pixels (default 480x800)")->check(sizeCheck);
  cli.add_option("--screen", screen, "Headless screen size in pixels (default 480x800)")->check(sizeCheck);
  cli.add_flag("--fullscreen", o.fullscreen, "Fill the display");
  auto* dtOpt = cli.add_option("--dt", dt, "Fixed frame delta in seconds (headless default 1/60)")
                    ->check(secondsFrom(1e-4, 1.0));
  auto* framesOpt = cli.add_option("--frames", framesText, "Stop after this many frames")
                        ->check(wholeNumber(1, kMaxFrames, " of frames"));
  auto* seedOpt = cli.add_option("--seed", seedText, "Seed of the random numbers (default: from the clock)")
                      ->check(wholeNumber(0, std::numeric_limits<std::uint64_t>::max(), ""));
  auto* langOpt = cli.add_option("--lang", lang, "Device language name, e.g. Russian or English")
                      ->check(CLI::Validator(
                          [](std::string& v) { return v.empty() ? std::string("must not be empty") : notUtf8(v); },
                          "NAME"));
  auto* netOpt = cli.add_option("--network", network, "Network reachability: on or off")
                     ->check(CLI::IsMember({"on", "off"}));
  auto* dataOpt = cli.add_option("--data-dir", dataDir, "Folder of the settings file");
  auto* assetOpt = cli.add_option("--assets", assetDir, "Asset folder (default: beside the program, or ../share/vurmakline/assets from it)");
  auto* cacheOpt = cli.add_option("--cache-dir", cacheDir, "Folder of the picture cache (window default: the user's cache folder)");
  cli.add_flag("--no-cache", o.noCache, "Rasterise every picture, reading and writing no cache");
  cli.add_flag("--report-start", o.reportStart,
               "Print 'first frame <seconds>' on the monotonic clock once the first frame is shown");
  auto* scriptOpt = cli.add_option("--script", script, "Headless: script of input and probes")->check(CLI::ExistingFile);
  auto* shotOpt = cli.add_option("--screenshot-dir", shots, "Headless: folder for the shot command's PNG files");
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
  if (o.headless && o.reportStart)
    return fail("--report-start is for the window; a headless run shows no frame on a screen");
  const std::string& wh = o.headless ? screen : size;
  if (!wh.empty()) {
    parseSize(wh, o.width, o.height);
    o.sizeGiven = true;
  }
  if (*dtOpt) o.dt = dt;
  if (*framesOpt) {
    wholeDecimal<long>(framesText, 1, kMaxFrames, o.frames);
    o.framesGiven = true;
  }
  if (*seedOpt) {
    std::uint64_t seed = 0;
    wholeDecimal<std::uint64_t>(seedText, 0, std::numeric_limits<std::uint64_t>::max(), seed);
    o.seed = seed;
  }
  if (*langOpt) o.language = lang;
  if (*netOpt) o.network = network == "on";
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
  if (*shotOpt) {
    if (shots.empty()) return fail("--screenshot-dir must not be empty");
    o.screenshotDir = shots;
  }
  exitCode = 0;
  return o;
}

}  // namespace vk::app
