#pragma once

#include <vector>

#include "platform/audio_device.h"

namespace vk {

class AssetCatalog;

// Sound without a device: every voice keeps its place in its clip by the
// clip's real length and the voice's pitch, so "is playing" behaves as it
// would on a phone.
class HeadlessAudio : public AudioDevice {
 public:
  explicit HeadlessAudio(const AssetCatalog& assets) : assets_(assets) {}

  int createVoice() override;
  void start(int voice, ClipId clip, float volume, float pitch, bool loop) override;
  void stop(int voice) override;
  bool isPlaying(int voice) const override;
  void setVolume(int voice, float volume) override;
  void setPitch(int voice, float pitch) override;
  void advance(float dt) override;
  void pauseAll() override { paused_ = true; }
  void resumeAll() override { paused_ = false; }

 private:
  struct Voice {
    ClipId clip = kNoAsset;
    float position = 0.0f;  // seconds into the clip at pitch 1
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
    bool playing = false;
  };

  const AssetCatalog& assets_;
  std::vector<Voice> voices_;
  bool paused_ = false;
};

}  // namespace vk
