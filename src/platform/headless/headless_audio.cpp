#include "platform/headless/headless_audio.h"

#include <cmath>

#include "platform/asset_catalog.h"

namespace vk {

int HeadlessAudio::createVoice() {
  voices_.emplace_back();
  return static_cast<int>(voices_.size()) - 1;
}

void HeadlessAudio::start(int voice, ClipId clip, float volume, float pitch, bool loop) {
  Voice& v = voices_.at(static_cast<size_t>(voice));
  v.clip = clip;
  v.position = 0.0f;
  v.volume = volume;
  v.pitch = pitch;
  v.loop = loop;
  v.playing = clip != kNoAsset && assets_.clipLength(clip) > 0.0f;
}

void HeadlessAudio::stop(int voice) { voices_.at(static_cast<size_t>(voice)).playing = false; }

bool HeadlessAudio::isPlaying(int voice) const { return voices_.at(static_cast<size_t>(voice)).playing; }

void HeadlessAudio::setVolume(int voice, float volume) { voices_.at(static_cast<size_t>(voice)).volume = volume; }

void HeadlessAudio::setPitch(int voice, float pitch) { voices_.at(static_cast<size_t>(voice)).pitch = pitch; }

void HeadlessAudio::advance(float dt) {
  if (paused_) return;
  for (Voice& v : voices_) {
    if (!v.playing) continue;
    const float length = assets_.clipLength(v.clip);
    // A device cannot play backwards or stand still; like OpenAL, keep the
    // rate above a small minimum.
    const float rate = std::fmax(v.pitch, 0.05f);
    v.position += dt * rate;
    if (v.position >= length) {
      if (v.loop)
        v.position = std::fmod(v.position, length);
      else
        v.playing = false;
    }
  }
}

}  // namespace vk
