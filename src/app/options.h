#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vk::app {

// The longest run, in frames: the cap of --frames, and so a script's frame
// numbers go up to kMaxFrames - 1.
constexpr long kMaxFrames = 100000000;

struct Options {
  bool headless = false;
  int width = 480;   // --size in a window, --screen headless
  int height = 800;
  bool sizeGiven = false;
  bool fullscreen = false;
  std::optional<double> dt;  // fixed frame delta; headless default 1/60
  long frames = 0;           // 0: no limit
  bool framesGiven = false;
  std::optional<std::uint64_t> seed;
  std::optional<std::string> language;
  std::optional<bool> network;
  std::optional<std::string> dataDir;
  std::optional<std::string> assetDir;
  // Folder of the picture cache; the window defaults to the user's cache
  // folder, the headless run to none.
  std::optional<std::string> cacheDir;
  bool noCache = false;
  // Print when the first frame is on the screen (for the start benchmark).
  bool reportStart = false;
  std::optional<std::string> scriptFile;
  // The window plays this recording for the player to watch.
  std::optional<std::string> replayFile;
  // The window writes the state dump of every frame here.
  std::optional<std::string> dumpFrames;
  // The settings' text a replay starts from, kept in memory (never the
  // player's); empty: the data folder's or none.
  std::optional<std::string> storedSettings;
  std::optional<std::string> screenshotDir;
  bool shuffleOrder = false;
  bool demoAds = false;
};

// Parses the command line. On --help prints the usage and sets `exitCode` 0;
// on a bad option or value prints a message naming it and sets 2. Returns
// nothing in both cases.
std::optional<Options> parseOptions(int argc, char** argv, int& exitCode);

}  // namespace vk::app
