#pragma once

#include "platform/asset_ids.h"

namespace vk {

// What a sound backend offers. A voice is one playing position (a source's main
// clip, or one of its one-shots). Volumes and pitches are passed on unchanged.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual int createVoice() = 0;
  // Starts `clip` from its beginning on the voice, replacing what it played.
  virtual void start(int voice, ClipId clip, float volume, float pitch, bool loop) = 0;
  virtual void stop(int voice) = 0;
  virtual bool isPlaying(int voice) const = 0;
  virtual void setVolume(int voice, float volume) = 0;
  virtual void setPitch(int voice, float pitch) = 0;
  // Lets time pass for backends that keep their own clock (the headless one).
  virtual void advance(float dt) { (void)dt; }
  // Silences everything, for pauses; resume() carries on.
  virtual void pauseAll() {}
  virtual void resumeAll() {}
};

}  // namespace vk
