#include "platform/sound_source.h"

#include "platform/asset_catalog.h"
#include "platform/audio_device.h"
#include "platform/events.h"

namespace vk {

SoundSource::SoundSource(AudioDevice& device, const AssetCatalog& catalog, EventLog& events,
                         std::string owner)
    : device_(device), catalog_(catalog), events_(events), owner_(std::move(owner)),
      mainVoice_(device.createVoice()) {
  for (int& v : oneShotVoices_) v = device_.createVoice();
}

void SoundSource::record(const char* action, ClipId clip, float volume) {
  Event e;
  e.kind = Event::Kind::Sound;
  e.source = owner_;
  e.clip = clip == kNoAsset ? std::string() : catalog_.clipName(clip);
  e.detail = action;
  e.volume = volume;
  events_.add(std::move(e));
}

void SoundSource::playOneShot(ClipId clip, float volume) {
  if (clip == kNoAsset) return;
  // Take a silent voice if there is one, else the oldest.
  int chosen = -1;
  for (int i = 0; i < kOneShotVoices; ++i) {
    int idx = (nextOneShot_ + i) % kOneShotVoices;
    if (!device_.isPlaying(oneShotVoices_[idx])) {
      chosen = idx;
      break;
    }
  }
  if (chosen < 0) chosen = nextOneShot_;
  nextOneShot_ = (chosen + 1) % kOneShotVoices;
  device_.start(oneShotVoices_[chosen], clip, volume_ * volume, pitch_, false);
  record("oneshot", clip, volume);
}

void SoundSource::play() {
  if (clip_ == kNoAsset) return;
  device_.start(mainVoice_, clip_, volume_, pitch_, loop_);
  record("play", clip_, volume_);
}

void SoundSource::stop() {
  bool wasPlaying = isPlaying();
  device_.stop(mainVoice_);
  for (int v : oneShotVoices_) device_.stop(v);
  if (wasPlaying) record("stop", clip_, volume_);
}

bool SoundSource::isPlaying() const {
  if (device_.isPlaying(mainVoice_)) return true;
  for (int v : oneShotVoices_)
    if (device_.isPlaying(v)) return true;
  return false;
}

void SoundSource::setVolume(float volume) {
  volume_ = volume;
  device_.setVolume(mainVoice_, volume);
}

void SoundSource::setPitch(float pitch) {
  pitch_ = pitch;
  device_.setPitch(mainVoice_, pitch);
}

}  // namespace vk
