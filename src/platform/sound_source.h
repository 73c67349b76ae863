#pragma once

#include <array>
#include <string>

#include "platform/asset_ids.h"

namespace vk {

class AudioDevice;
class AssetCatalog;
class EventLog;

// A sound source on a scene object: a main clip with volume, pitch and loop,
// and one-shots layered over it. "Playing" covers both.
class SoundSource {
 public:
  SoundSource(AudioDevice& device, const AssetCatalog& catalog, EventLog& events,
              std::string owner);

  // Plays `clip` once at `volume` on top of whatever plays.
  void playOneShot(ClipId clip, float volume);
  void setClip(ClipId clip) { clip_ = clip; }
  ClipId clip() const { return clip_; }
  // Starts the main clip from its beginning.
  void play();
  void stop();
  bool isPlaying() const;
  void setVolume(float volume);
  float volume() const { return volume_; }
  void setPitch(float pitch);
  float pitch() const { return pitch_; }
  void setLoop(bool loop) { loop_ = loop; }
  bool loop() const { return loop_; }

 private:
  static constexpr int kOneShotVoices = 3;

  void record(const char* action, ClipId clip, float volume);

  AudioDevice& device_;
  const AssetCatalog& catalog_;
  EventLog& events_;
  std::string owner_;
  int mainVoice_;
  std::array<int, kOneShotVoices> oneShotVoices_{};
  int nextOneShot_ = 0;
  ClipId clip_ = kNoAsset;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
};

}  // namespace vk
