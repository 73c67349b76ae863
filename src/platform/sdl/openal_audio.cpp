#include <AL/al.h>
#include <AL/alc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/ogg_vorbis.h"
#include "platform/regular_file.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/wav.h"

namespace vk::sdl {
namespace {

// OpenAL needs a pitch above zero and mixes badly far from 1; the game's
// engine sounds use 0.2 ... 1.8.
constexpr float kMinPitch = 0.05f;
constexpr float kMaxPitch = 8.0f;

// Ogg Vorbis clips longer than this are streamed from their file (the music);
// shorter ones are decoded whole into a buffer when the game starts.
constexpr double kStreamLongerThanSeconds = 10.0;
// A stream keeps this many buffers queued, each this many samples per channel:
// a second of sound at 44.1 kHz, refilled every frame (advance()).
constexpr int kStreamBuffers = 4;
constexpr int kStreamFrames = 11025;

ALenum formatFor(int channels) { return channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16; }

// An open Ogg Vorbis file, closed with it.
class VorbisFile {
 public:
  VorbisFile() = default;
  VorbisFile(const VorbisFile&) = delete;
  VorbisFile& operator=(const VorbisFile&) = delete;
  ~VorbisFile() {
    if (open_) ov_clear(&file_);
  }

  // False, with `error` naming the file, when it is missing, not Ogg Vorbis,
  // or of other than one or two channels.
  bool open(const std::string& path, std::string& error) {
    if (!isRegularFileWithin(path, kMaxAssetBytes, error)) return false;
    if (ov_fopen(path.c_str(), &file_) != 0) {
      error = path + " is not a usable Ogg Vorbis file";
      return false;
    }
    open_ = true;
    const vorbis_info* info = ov_info(&file_, -1);
    if (!info || info->channels < 1 || info->channels > 2) {
      error = path + " is not a usable Ogg Vorbis file: unsupported channel count";
      return false;
    }
    channels_ = info->channels;
    rate_ = static_cast<int>(info->rate);
    return true;
  }

  int channels() const { return channels_; }
  int rate() const { return rate_; }
  double seconds() { return ov_time_total(&file_, -1); }

  // Decodes up to `frames` samples per channel onto the end of `pcm`; at the
  // end of the stream it starts again from the first sample when `loop` is
  // set, so a looped stream has no seam. The frames added (0: the end).
  size_t read(std::vector<std::int16_t>& pcm, size_t frames, bool loop) {
    const size_t want = frames * static_cast<size_t>(channels_);
    const size_t start = pcm.size();
    pcm.resize(start + want);
    size_t got = 0;
    bool restarted = false;
    while (got < want) {
      int section = 0;
      const long bytes = ov_read(&file_, reinterpret_cast<char*>(pcm.data() + start + got),
                                 static_cast<int>((want - got) * sizeof(std::int16_t)), 0, 2, 1, &section);
      if (bytes == OV_HOLE) continue;  // a damaged page is skipped
      if (bytes < 0) break;
      if (bytes == 0) {
        // A loop that gave nothing since it last started is empty: stop.
        if (!loop || restarted || ov_pcm_seek(&file_, 0) != 0) break;
        restarted = true;
        continue;
      }
      got += static_cast<size_t>(bytes) / sizeof(std::int16_t);
      restarted = false;
    }
    pcm.resize(start + got);
    return got / static_cast<size_t>(channels_);
  }

 private:
  OggVorbis_File file_{};
  bool open_ = false;
  int channels_ = 1;
  int rate_ = 0;
};

// Every short clip as an AL buffer, every long one streamed through a few
// buffers of the voice that plays it, and every voice as an AL source. A voice
// whose source could not be made (the device ran out) stays silent.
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
        alSourcei(v.source, AL_BUFFER, 0);
        alDeleteSources(1, &v.source);
        if (v.stream) alDeleteBuffers(kStreamBuffers, v.stream->buffers.data());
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
      buffers_.push_back(0);
      streamed_.emplace_back();
      WavClip clip;
      if (isOggVorbisFile(path)) {
        VorbisFile file;
        if (!file.open(path, error)) return false;
        if (file.seconds() > kStreamLongerThanSeconds) {
          streamed_.back() = path;  // opened again by each voice that plays it
          continue;
        }
        clip.channels = file.channels();
        clip.sampleRate = file.rate();
        while (file.read(clip.samples, static_cast<size_t>(kStreamFrames), false) > 0) {
        }
        if (clip.samples.empty()) {
          error = path + " is not a usable Ogg Vorbis file: no samples";
          return false;
        }
      } else {
        if (!readWav(path, clip, error)) return false;
        if (clip.channels != 1 && clip.channels != 2) {
          error = path + " has " + std::to_string(clip.channels) + " channels; only mono and stereo play";
          return false;
        }
      }
      alGetError();
      alGenBuffers(1, &buffers_.back());  // deleted with the others even if filling fails
      alBufferData(buffers_.back(), formatFor(clip.channels), clip.samples.data(),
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
    voices_.push_back(Voice{source, false, nullptr});
    return static_cast<int>(voices_.size()) - 1;
  }

  void start(int voice, ClipId clip, float volume, float pitch, bool loop) override {
    Voice* v = find(voice);
    if (!v) return;
    silence(*v);
    const bool known = clip >= 0 && static_cast<size_t>(clip) < buffers_.size();
    if (known && !streamed_[clip].empty()) {
      if (!startStream(*v, streamed_[clip], loop)) return;
    } else if (known && buffers_[clip]) {
      alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffers_[clip]));
      alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    } else {
      return;
    }
    alSourcef(v->source, AL_GAIN, std::max(volume, 0.0f));
    alSourcef(v->source, AL_PITCH, std::clamp(pitch, kMinPitch, kMaxPitch));
    alSourcePlay(v->source);
    if (paused_) pause(*v);
  }

  void stop(int voice) override {
    if (Voice* v = find(voice)) silence(*v);
  }

  // A voice held by pauseAll() still counts as playing: it carries on after;
  // so does a stream that ran dry between two frames (advance() restarts it).
  bool isPlaying(int voice) const override {
    const Voice* v = find(voice);
    if (!v) return false;
    const ALint state = stateOf(*v);
    if (state == AL_PLAYING || (state == AL_PAUSED && v->paused)) return true;
    return state == AL_STOPPED && v->stream && v->stream->file && !v->stream->ended;
  }

  // Refills every stream's played buffers and restarts one that ran dry.
  void advance(float) override {
    makeCurrent();
    for (Voice& v : voices_)
      if (v.source && v.stream && v.stream->file) refill(v);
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
  // A long clip being played from its file, through buffers of its own.
  struct Stream {
    std::array<ALuint, kStreamBuffers> buffers{};
    std::unique_ptr<VorbisFile> file;  // nullptr: nothing streaming
    bool loop = false;
    bool ended = false;  // every sample is queued; none will follow
    std::vector<std::int16_t> pcm;
  };

  struct Voice {
    ALuint source;
    bool paused;  // paused by pauseAll()
    std::unique_ptr<Stream> stream;  // made when the voice first streams
  };

  // Stops the voice and takes its buffers off it.
  static void silence(Voice& v) {
    alSourceStop(v.source);
    alSourcei(v.source, AL_BUFFER, 0);
    v.paused = false;
    if (v.stream) v.stream->file.reset();
  }

  // Opens the file for the voice and queues its first buffers. False (the
  // voice stays silent) when the file went away or broke since the start.
  bool startStream(Voice& v, const std::string& path, bool loop) {
    if (!v.stream) {
      alGetError();
      auto stream = std::make_unique<Stream>();
      alGenBuffers(kStreamBuffers, stream->buffers.data());
      if (alGetError() != AL_NO_ERROR) return false;
      v.stream = std::move(stream);
    }
    Stream& s = *v.stream;
    auto file = std::make_unique<VorbisFile>();
    std::string error;
    if (!file->open(path, error)) return false;
    s.file = std::move(file);
    s.loop = loop;
    s.ended = false;
    alSourcei(v.source, AL_LOOPING, AL_FALSE);  // the decoder loops, not the source
    for (ALuint buffer : s.buffers) {
      if (!fill(s, buffer)) break;
      alSourceQueueBuffers(v.source, 1, &buffer);
    }
    return true;
  }

  // Decodes the next samples into `buffer`; false at the end of the stream.
  bool fill(Stream& s, ALuint buffer) const {
    s.pcm.clear();
    if (s.ended || s.file->read(s.pcm, static_cast<size_t>(kStreamFrames), s.loop) == 0) {
      s.ended = true;
      return false;
    }
    alBufferData(buffer, formatFor(s.file->channels()), s.pcm.data(),
                 static_cast<ALsizei>(s.pcm.size() * sizeof(s.pcm[0])), s.file->rate());
    return true;
  }

  void refill(Voice& v) {
    Stream& s = *v.stream;
    ALint processed = 0;
    alGetSourcei(v.source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0; --processed) {
      ALuint buffer = 0;
      alSourceUnqueueBuffers(v.source, 1, &buffer);
      if (fill(s, buffer)) alSourceQueueBuffers(v.source, 1, &buffer);
    }
    ALint queued = 0;
    alGetSourcei(v.source, AL_BUFFERS_QUEUED, &queued);
    if (queued > 0 && stateOf(v) == AL_STOPPED) alSourcePlay(v.source);  // it ran dry
  }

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
  std::vector<ALuint> buffers_;  // by clip; 0 for a streamed one
  std::vector<std::string> streamed_;  // by clip: the file of a streamed one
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
