#include "app/script_play.h"

#include "app/ad_frame.h"
#include "app/game.h"
#include "app/options.h"
#include "app/script_input.h"
#include "platform/input.h"

namespace vk::app {

bool playScript(const std::vector<ScriptCommand>& commands, const Options& o, ScriptTarget t,
                const ScriptProbe& probe) {
  const float dt = static_cast<float>(o.dt ? *o.dt : 1.0 / 60.0);
  long lastFrame = 0;  // the run's last frame, inclusive
  if (o.framesGiven) lastFrame = o.frames - 1;
  else if (!commands.empty()) lastFrame = commands.back().frame;

  using T = ScriptCommand::Type;
  bool away = false;  // between 'focus lost' and 'focus back'
  size_t next = 0;
  for (long frame = 0; frame <= lastFrame; ++frame) {
    size_t probes = next;
    for (; next < commands.size() && commands[next].frame == frame; ++next) {
      const ScriptCommand& c = commands[next];
      switch (c.type) {
        case T::FocusLost:
          if (!away) t.game.savePending();
          away = true;
          break;
        case T::FocusBack:
          if (away) t.input.cameBack();  // as in the window and on the page
          away = false;
          break;
        default: applyScriptInput(c, t.input, t.device, t.ads, t.game.shared()); break;
      }
    }
    // In the background time stands still: no frame runs.
    if (!away) frameWithAds(t.game, t.demoAds, dt, t.input.take());

    bool quit = t.game.quitRequested();
    for (; probes < next; ++probes) {
      const ScriptCommand& c = commands[probes];
      if (c.type == T::Quit) quit = true;
      else if ((c.type == T::Dump || c.type == T::Shot) && !probe(c, frame)) return false;
    }
    if (quit) return true;
  }
  return true;
}

}  // namespace vk::app
