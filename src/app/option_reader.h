#pragma once

#include <string>
#include <vector>

#include "app/options.h"

namespace vk::app {

// The options that take a value, read one by one the same way by the
// desktop's command line and by the browser's scripted mode (its address
// and vkWeb.runScript), so that both take and refuse the same values with
// the same messages.

// "480x800" -> 480, 800; false unless both are whole numbers from 64 to 16384.
bool parseSize(const std::string& text, int& width, int& height);

// The names readOptionValue knows: --size, --screen, --dt, --frames,
// --seed, --lang, --network.
const std::vector<std::string>& valueOptionNames();

// Reads `value` as the value of option `name` into `options`. Returns why
// it is refused, as the command line says it after the option's name and a
// colon ("expected a number of seconds from 0.0001 to 1, not '1e400'"), or
// the empty string when it was read. A name it does not know is refused too.
std::string readOptionValue(const std::string& name, const std::string& value, Options& options);

// The whole message of a refused value: "--dt: expected ...".
inline std::string refusedOption(const std::string& name, const std::string& why) { return name + ": " + why; }

}  // namespace vk::app
