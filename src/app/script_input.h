#pragma once

#include "app/script_file.h"

namespace vk {
class FakeAdService;
class InputCollector;
class OverridingDevice;
}  // namespace vk

namespace vk::game {
struct SharedState;
}

namespace vk::app {

// Applies a script command that is input of its frame (pointer, keys and
// the gamepad, network, what the stand-in advertising service has loaded,
// `set`), as the headless mode and the browser's scripted mode both play
// scripts. Focus and the probes (dump, shot, quit) are left to the run.
void applyScriptInput(const ScriptCommand& c, InputCollector& input, OverridingDevice& device, FakeAdService& ads,
                      game::SharedState& shared);

}  // namespace vk::app
