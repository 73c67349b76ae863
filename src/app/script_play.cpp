#include "app/script_play.h"

#include "app/ad_frame.h"
#include "app/game.h"
#include "app/options.h"
#include "app/script_input.h"
#include "platform/input.h"

namespace vk::app {

ScriptPlayer::ScriptPlayer(const std::vector<ScriptCommand>& commands, const Options& o, ScriptTarget target)
    : commands_(commands), t_(target), dt_(static_cast<float>(o.dt ? *o.dt : 1.0 / 60.0)) {
  if (o.framesGiven) lastFrame_ = o.frames - 1;
  else if (!commands.empty()) lastFrame_ = commands.back().frame;
}

bool ScriptPlayer::step(const ScriptProbe& probe) {
  if (over_) return false;
  using T = ScriptCommand::Type;
  const long frame = frame_++;
  size_t probes = next_;
  for (; next_ < commands_.size() && commands_[next_].frame == frame; ++next_) {
    const ScriptCommand& c = commands_[next_];
    switch (c.type) {
      case T::FocusLost:
        if (!away_) t_.game.savePending();
        away_ = true;
        break;
      case T::FocusBack:
        if (away_) t_.input.cameBack();  // as in the window and on the page
        away_ = false;
        break;
      case T::Delta: dt_ = c.x; break;
      case T::Screen: t_.game.resize(c.width, c.height); break;
      default: applyScriptInput(c, t_.input, t_.device, t_.ads, t_.game.shared()); break;
    }
  }
  // In the background time stands still: no frame runs.
  if (!away_) frameWithAds(t_.game, t_.demoAds, dt_, t_.input.take());

  bool quit = t_.game.quitRequested();
  for (; probes < next_; ++probes) {
    const ScriptCommand& c = commands_[probes];
    if (c.type == T::Quit || c.type == T::Cut) {
      quit = true;
    } else if ((c.type == T::Dump || c.type == T::Shot) && !probe(c, frame)) {
      stopped_ = true;
      quit = true;
      break;
    }
  }
  over_ = quit || frame >= lastFrame_;
  return !over_;
}

bool playScript(const std::vector<ScriptCommand>& commands, const Options& o, ScriptTarget t,
                const ScriptProbe& probe) {
  ScriptPlayer player(commands, o, t);
  while (player.step(probe)) {
  }
  return !player.stopped();
}

}  // namespace vk::app
