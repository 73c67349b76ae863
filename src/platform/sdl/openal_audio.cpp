#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/wav.h"

namespace vk::sdl {
namespace {

// OpenAL needs a pitch above zero and mixes badly far from 1; the game's
// engine sounds use 0.2 ... 1.8.
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 8.0f;

// Every clip as an AL buffer and every voice as an AL source. A voice whose
// source could not be made (the device ran out) stays silent.
class OpenAlAudio : public AudioDevice {
 public:
  OpenAlAudio() = default;
  OpenAlAudio(const OpenAlAudio&) = delete;
  OpenAlAudio& operator=(const OpenAlAudio&) = delete;

  ~OpenAlAudio() override {
    if (context_) {
      makeCurrent();
      for (Voice& v : voices_) {
        if (!v.source) continue;
        alSourceStop(v.source);
        alDeleteSources(1, &v.source);
      }
      for (ALuint b : buffers_)
        if (b) alDeleteBuffers(1, &b);
      alcMakeContextCurrent(nullptr);
      alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
  }

  bool open(std::string& error) {
    device_ = alcOpenDevice(nullptr);
    if (!device_) {
      error = "OpenAL cannot open the default sound device";
      return false;
    }
    context_ = alcCreateContext(device_, nullptr);
    if (!context_ || alcMakeContextCurrent(context_) != ALC_TRUE) {
      error = "OpenAL cannot start on the sound device";
      return false;
    }
    return true;
  }

  bool loadClips(const AssetCatalog& assets, const std::string& soundDir, std::string& error) {
    makeCurrent();
    for (ClipId id = 0; id < assets.clipCount(); ++id) {
      const std::string path = soundDir + "/" + assets.clipSpec(id).file;
      WavClip clip;
      if (!readWav(path, clip, error)) return false;
      if (clip.channels != 1 && clip.channels != 2) {
        error = path + " has " + std::to_string(clip.channels) + " channels; only mono and stereo play";
        return false;
      }
      alGetError();
      ALuint buffer = 0;
      alGenBuffers(1, &buffer);
      buffers_.push_back(buffer);  // deleted with the others even if filling fails
      alBufferData(buffer, clip.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, clip.samples.data(),
                   static_cast<ALsizei>(clip.samples.size() * sizeof(clip.samples[0])), clip.sampleRate);
      if (alGetError() != AL_NO_ERROR) {
        error = path + " cannot be handed to OpenAL";
        return false;
      }
    }
    return true;
  }

  int createVoice() override {
    makeCurrent();
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
      source = 0;
    } else {
      // Plain stereo sound: no position, no distance fading.
      alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
      alSource3f(source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    }
    voices_.push_back(Voice{source, false});
    return static_cast<int>(voices_.size()) - 1;
  }

  void start(int voice, ClipId clip, float volume, float pitch, bool loop) override {
    Voice* v = find(voice);
    if (!v) return;
    alSourceStop(v->source);
    v->paused = false;
    if (clip < 0 || static_cast<size_t>(clip) >= buffers_.size() || !buffers_[clip]) {
      alSourcei(v->source, AL_BUFFER, 0);
      return;
    }
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffers_[clip]));
    alSourcef(v->source, AL_GAIN, std::max(volume, 0.0f));
    alSourcef(v->source, AL_PITCH, std::clamp(pitch, kMinPitch, kMaxPitch));
    alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(v->source);
    if (paused_) pause(*v);
  }

  void stop(int voice) override {
    if (Voice* v = find(voice)) {
      alSourceStop(v->source);
      v->paused = false;
    }
  }

  // A voice held by pauseAll() still counts as playing: it carries on after.
  bool isPlaying(int voice) const override {
    const Voice* v = find(voice);
    if (!v) return false;
    const ALint state = stateOf(*v);
    return state == AL_PLAYING || (state == AL_PAUSED && v->paused);
  }

  void setVolume(int voice, float volume) override {
    if (Voice* v = find(voice)) alSourcef(v->source, AL_GAIN, std::max(volume, 0.0f));
  }

  void setPitch(int voice, float pitch) override {
    if (Voice* v = find(voice)) alSourcef(v->source, AL_PITCH, std::clamp(pitch, kMinPitch, kMaxPitch));
  }

  void pauseAll() override {
    makeCurrent();
    paused_ = true;
    for (Voice& v : voices_)
      if (v.source && stateOf(v) == AL_PLAYING) pause(v);
  }

  void resumeAll() override {
    makeCurrent();
    paused_ = false;
    for (Voice& v : voices_) {
      if (!v.paused) continue;
      v.paused = false;
      if (stateOf(v) == AL_PAUSED) alSourcePlay(v.source);
    }
  }

 private:
  struct Voice {
    ALuint source;
    bool paused;  // paused by pauseAll()
  };

  // Another device's context may have been made current since (tests open
  // several); AL calls go to the current one.
  void makeCurrent() const {
    if (context_ && alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
  }

  const Voice* find(int voice) const {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size() || !voices_[voice].source) return nullptr;
    makeCurrent();
    return &voices_[voice];
  }
  Voice* find(int voice) { return const_cast<Voice*>(std::as_const(*this).find(voice)); }

  static ALint stateOf(const Voice& v) {
    ALint state = AL_STOPPED;
    alGetSourcei(v.source, AL_SOURCE_STATE, &state);
    return state;
  }

  static void pause(Voice& v) {
    alSourcePause(v.source);
    v.paused = true;
  }

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
  std::vector<ALuint> buffers_;  // by clip
  std::vector<Voice> voices_;
  bool paused_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> openAudio(const AssetCatalog& assets, const std::string& assetDir,
                                       std::string& error, bool& assetProblem) {
  assetProblem = false;
  auto audio = std::make_unique<OpenAlAudio>();
  if (!audio->open(error)) return nullptr;
  if (!audio->loadClips(assets, assetDir + "/sound", error)) {
    assetProblem = true;
    return nullptr;
  }
  return audio;
}

}  // namespace vk::sdl
