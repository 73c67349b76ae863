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
// alike: frames of --dt seconds (1/60 s without it) until a `dt` command
// gives another, as many as --frames
// says, else up to the frame of the last command. Each frame
// first applies its input commands; between `focus lost` and `focus back`
// time stands still (a pending save is served, no frame runs, and what
// happened meanwhile is dropped on the way back); then the frame runs and the
// frame's probes are served. A `screen` command lays the game out for its
// size before the frame. A `quit` or `cut` command, or the game asking to
// quit, ends the run after the frame's probes. False when a probe stopped it.
bool playScript(const std::vector<ScriptCommand>& commands, const Options& options, ScriptTarget target,
                const ScriptProbe& probe);

// The same loop a frame at a time, for a loop that owns the frames (the
// window playing a recording to watch). The commands and the target must
// outlive it.
class ScriptPlayer {
 public:
  ScriptPlayer(const std::vector<ScriptCommand>& commands, const Options& options, ScriptTarget target);
  // Plays the next frame: its input, the frame itself unless the game is
  // away, its probes. False once the run is over (this was its last frame).
  bool step(const ScriptProbe& probe);
  // Whether a probe stopped the run.
  bool stopped() const { return stopped_; }
  // The frames played.
  long frames() const { return frame_; }

 private:
  const std::vector<ScriptCommand>& commands_;
  ScriptTarget t_;
  float dt_;
  long lastFrame_ = 0;  // the run's last frame, inclusive
  long frame_ = 0;      // the next frame to play
  size_t next_ = 0;
  bool away_ = false;  // between 'focus lost' and 'focus back'
  bool over_ = false;
  bool stopped_ = false;
};

}  // namespace vk::app
