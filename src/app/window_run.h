#pragma once

#include <string>

namespace vk::app {

struct Options;

// Plays the game in a window until it is closed or the game quits. Returns
// the exit status: 0, or 1 when the window or an asset cannot be had.
int runWindowed(const Options& options, const std::string& assetDir);

}  // namespace vk::app
