#pragma once

namespace vk::app {

// The whole program: parses the command line and plays in a window or runs
// headless. Returns the exit status.
int runApp(int argc, char** argv);

}  // namespace vk::app
