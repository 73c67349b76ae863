#pragma once

#include <functional>
#include <vector>

#include "app/script_file.h"

namespace vk {
class DemoAdService;
class FakeAdService;
class InputCollector;
class OverridingDevice;
}  // namespace vk

namespace vk::app {

class Game;
struct Options;

// What a scripted run plays on: the game, its input and the services the
// script sets.
struct ScriptTarget {
  Game& game;
  InputCollector& input;
  OverridingDevice& device;
  FakeAdService& ads;
  DemoAdService* demoAds = nullptr;  // under --demo-ads
};

// Called after the frame of each `dump` and `shot` command; false stops the run.
using ScriptProbe = std::function<bool(const ScriptCommand& command, long frame)>;

// The frame loop of the scripted mode, the headless run's and the browser's
// alike: frames of --dt seconds (1/60 s without it), as many as --frames
// says, else up to the frame of the last command. Each frame
// first applies its input commands; between `focus lost` and `focus back`
// time stands still (a pending save is served, no frame runs, and what
// happened meanwhile is dropped on the way back); then the frame runs and the
// frame's probes are served. A `quit` command, or the game asking to quit,
// ends the run after the frame's probes. False when a probe stopped it.
bool playScript(const std::vector<ScriptCommand>& commands, const Options& options, ScriptTarget target,
                const ScriptProbe& probe);

}  // namespace vk::app
