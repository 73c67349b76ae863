#pragma once

#include <memory>
#include <vector>

#include "platform/headless/headless_audio.h"

namespace vk {

// A real sound device whose "is playing" is kept in game time by the clips'
// lengths, as the headless mode and the browser keep it: what the game does
// never hangs on when the device happens to finish a clip, so a recorded
// session replays to the same frame. Everything else reaches the device.
class GameTimeAudio : public HeadlessAudio {
 public:
  GameTimeAudio(const AssetCatalog& assets, std::unique_ptr<AudioDevice> device);

  int createVoice() override;
  void start(int voice, ClipId clip, float volume, float pitch, bool loop) override;
  void stop(int voice) override;
  void setVolume(int voice, float volume) override;
  void setPitch(int voice, float pitch) override;
  void advance(float dt) override;
  void pauseAll() override;
  void resumeAll() override;

 private:
  int deviceVoice(int voice) const { return deviceVoices_.at(static_cast<size_t>(voice)); }

  std::unique_ptr<AudioDevice> device_;
  std::vector<int> deviceVoices_;  // the device's voice of each of ours
};

}  // namespace vk
