// A platform file that keeps away from the backend; like game_file.cpp it must
// build with its library's flags for the stopped probes to mean anything.
#include "platform/engine.h"
#include "platform/headless/headless_device.h"

namespace vk {

std::string seamProbe() { return HeadlessDevice().languageName(); }

}  // namespace vk
