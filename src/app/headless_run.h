#pragma once

#include <ostream>
#include <string>

namespace vk::app {

struct Options;

// Runs the game without window or sound device, driven by the script or a
// number of frames; dumps go to `out`, messages to `err`. Returns the exit
// status: 0 done, 1 an asset or screenshot problem, 2 bad input.
int runHeadless(const Options& options, const std::string& assetDir, std::ostream& out,
                std::ostream& err);

}  // namespace vk::app
