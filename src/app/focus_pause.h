#pragma once

#include "app/game.h"
#include "platform/audio_device.h"
#include "platform/input.h"

namespace vk::app {

// The app losing focus or going to the background stops time: a pending save
// is served, the sound is silent and no frames run; back again, the sound goes
// on and what happened meanwhile is dropped, so a run comes back paused. The
// window's loop and the page's focus events do the same through this; the
// loop that owns the clock starts it again from the moment it came back.
class FocusPause {
 public:
  bool away() const { return away_; }

  void lose(Game& game, AudioDevice& audio) {
    if (away_) return;
    game.savePending();
    audio.pauseAll();
    away_ = true;
  }

  // True when it was away.
  bool regain(AudioDevice& audio, InputCollector& input) {
    if (!away_) return false;
    audio.resumeAll();
    input.cameBack();
    away_ = false;
    return true;
  }

 private:
  bool away_ = false;
};

}  // namespace vk::app
