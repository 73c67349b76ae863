// OpenAL Soft sound through its "null" driver, which mixes in real time
// without a sound card: voices start, stop, end by themselves, loop, follow
// their pitch, pause; long Ogg Vorbis clips stream from their files, short
// ones are decoded whole; clips that cannot be read stop the start.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "platform/sdl/sdl_backend.h"
#include "sdl_fixture.h"
#include "support/ogg_tone.h"

namespace vk::sdl::test {
namespace {

using Clock = std::chrono::steady_clock;

// A mono 16-bit tone of `seconds`.
void writeTone(const std::string& path, double seconds, int rate = 22050) {
  const auto frames = static_cast<std::uint32_t>(seconds * rate);
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + frames * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate) * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(frames * 2);
  for (std::uint32_t i = 0; i < frames; ++i) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(
      8000 * std::sin(2 * 3.14159265 * 440 * i / rate))));
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 1);  // read once, when OpenAL first starts
    writeTone(assets_.file("sound/short.wav"), 0.15);
    writeTone(assets_.file("sound/long.wav"), 2.0);
    vk::test::writeOggTone(assets_.file("sound/engine.ogg"), 1.0);
    vk::test::writeOggTone(assets_.file("sound/music.ogg"), 12.0);
    short_ = assets_.catalog.addClip("Short", {"short.wav"});
    long_ = assets_.catalog.addClip("Long", {"long.wav"});
    engine_ = assets_.catalog.addClip("Engine", {"engine.ogg"});
    music_ = assets_.catalog.addClip("Music", {"music.ogg"});
    std::string error;
    bool assetProblem = true;
    audio_ = openAudio(assets_.catalog, assets_.dir(), error, assetProblem);
    ASSERT_TRUE(audio_) << error;
    EXPECT_FALSE(assetProblem);
  }

  // Waits until the voice is silent, letting the frames pass (streams refill);
  // the seconds it took, or -1 after `limit`.
  double secondsUntilSilent(int voice, double limit) {
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < limit) {
      if (!audio_->isPlaying(voice)) return std::chrono::duration<double>(Clock::now() - start).count();
      frame();
    }
    return -1;
  }

  static void wait(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

  // Lets `seconds` pass as frames of the game do.
  void play(double seconds) {
    const auto start = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - start).count() < seconds) frame();
  }

  void frame() {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    audio_->advance(0.005f);
  }

  FixtureAssets assets_;
  ClipId short_ = kNoAsset, long_ = kNoAsset, engine_ = kNoAsset, music_ = kNoAsset;
  std::unique_ptr<AudioDevice> audio_;
};

TEST_F(AudioTest, StartPlaysAndStopSilences) {
  const int v = audio_->createVoice();
  EXPECT_FALSE(audio_->isPlaying(v));
  audio_->start(v, long_, 0.5f, 1.0f, false);
  EXPECT_TRUE(audio_->isPlaying(v));
  audio_->stop(v);
  EXPECT_FALSE(audio_->isPlaying(v));
  audio_->start(v, kNoAsset, 1.0f, 1.0f, false);
  EXPECT_FALSE(audio_->isPlaying(v)) << "no clip, no sound";
}

TEST_F(AudioTest, AShortClipEndsByItselfAndALoopDoesNot) {
  const int once = audio_->createVoice();
  const int looped = audio_->createVoice();
  audio_->start(once, short_, 1.0f, 1.0f, false);
  audio_->start(looped, short_, 1.0f, 1.0f, true);
  const double took = secondsUntilSilent(once, 2.0);
  EXPECT_GE(took, 0.05);
  EXPECT_TRUE(audio_->isPlaying(looped));
  wait(0.3);
  EXPECT_TRUE(audio_->isPlaying(looped));
}

TEST_F(AudioTest, PitchChangesHowLongAClipLasts) {
  const int v = audio_->createVoice();
  // Two seconds at rate 1; a quarter of a second at rate 8.
  audio_->start(v, long_, 1.0f, 8.0f, false);
  const double fast = secondsUntilSilent(v, 1.5);
  EXPECT_GT(fast, 0.0) << "still playing at rate 8";
  // Set while playing; a rate of 0 or below is held at the smallest one.
  audio_->start(v, long_, 1.0f, 1.0f, false);
  audio_->setPitch(v, 8.0f);
  EXPECT_GT(secondsUntilSilent(v, 1.5), 0.0);
  audio_->start(v, short_, 1.0f, 1.0f, false);
  audio_->setPitch(v, -3.0f);
  wait(0.4);
  EXPECT_TRUE(audio_->isPlaying(v)) << "0.15 s at rate 0.05 lasts 3 s";
}

TEST_F(AudioTest, PauseHoldsEveryVoiceAndResumeCarriesOn) {
  const int a = audio_->createVoice();
  const int b = audio_->createVoice();
  const int idle = audio_->createVoice();
  audio_->start(a, short_, 1.0f, 1.0f, false);
  audio_->start(b, short_, 1.0f, 1.0f, false);
  audio_->pauseAll();
  wait(0.4);
  EXPECT_TRUE(audio_->isPlaying(a)) << "held, not finished";
  EXPECT_TRUE(audio_->isPlaying(b));
  EXPECT_FALSE(audio_->isPlaying(idle));
  audio_->resumeAll();
  EXPECT_FALSE(audio_->isPlaying(idle)) << "resume starts only what was playing";
  EXPECT_GE(secondsUntilSilent(a, 2.0), 0.03);
  EXPECT_GE(secondsUntilSilent(b, 2.0), 0.0);
}

TEST_F(AudioTest, VolumeBelowZeroIsSilenceNotAnError) {
  const int v = audio_->createVoice();
  audio_->start(v, long_, -1.0f, 1.0f, false);
  EXPECT_TRUE(audio_->isPlaying(v));
  audio_->setVolume(v, -5.0f);
  audio_->setVolume(v, 0.7f);
  EXPECT_TRUE(audio_->isPlaying(v));
}

TEST_F(AudioTest, AStreamedClipEndsByItselfOrLoopsPastItsEnd) {
  const int once = audio_->createVoice();
  const int looped = audio_->createVoice();
  // 12 s at rate 8 is 1.5 s.
  audio_->start(once, music_, 1.0f, 8.0f, false);
  audio_->start(looped, music_, 1.0f, 8.0f, true);
  EXPECT_TRUE(audio_->isPlaying(once));
  EXPECT_GT(secondsUntilSilent(once, 8.0), 0.0) << "a stream played once never ended";
  play(1.0);  // past the end of the file
  EXPECT_TRUE(audio_->isPlaying(looped));
  audio_->stop(looped);
  EXPECT_FALSE(audio_->isPlaying(looped));
  play(0.1);
  EXPECT_FALSE(audio_->isPlaying(looped)) << "a stopped stream came back";
}

TEST_F(AudioTest, AStreamThatRanDryBetweenFramesCarriesOn) {
  const int v = audio_->createVoice();
  audio_->start(v, music_, 1.0f, 8.0f, true);
  wait(0.6);  // no frames: its queued second (an eighth at rate 8) runs out
  EXPECT_TRUE(audio_->isPlaying(v));
  play(0.3);
  EXPECT_TRUE(audio_->isPlaying(v));
  audio_->start(v, music_, 1.0f, 8.0f, false);
  EXPECT_GT(secondsUntilSilent(v, 8.0), 0.0);
}

TEST_F(AudioTest, PauseHoldsAStreamAndResumeCarriesOn) {
  const int v = audio_->createVoice();
  audio_->start(v, music_, 1.0f, 8.0f, false);
  audio_->pauseAll();
  play(2.0);  // longer than the whole stream at rate 8
  EXPECT_TRUE(audio_->isPlaying(v)) << "held, not finished";
  audio_->resumeAll();
  EXPECT_GT(secondsUntilSilent(v, 8.0), 0.0);
}

TEST_F(AudioTest, AVoiceSwitchesBetweenStreamsAndWholeClips) {
  const int v = audio_->createVoice();
  for (ClipId clip : {music_, short_, music_, engine_, music_, long_}) {
    audio_->start(v, clip, 1.0f, 1.0f, true);
    play(0.05);
    EXPECT_TRUE(audio_->isPlaying(v)) << assets_.catalog.clipName(clip);
  }
  audio_->start(v, engine_, 1.0f, 8.0f, false);  // a second, decoded whole
  EXPECT_GT(secondsUntilSilent(v, 4.0), 0.0);
}

TEST(AudioAssets, AMissingOrBrokenClipIsAnAssetProblemNamingTheFile) {
  setenv("ALSOFT_DRIVERS", "null", 1);
  struct Case {
    const char* file;
    const char* content;  // nullptr: no file at all
  };
  for (const Case& c : {Case{"gone.wav", nullptr}, Case{"noise.wav", "RIFF1234 not a wave"},
                        Case{"gone.ogg", nullptr}, Case{"noise.ogg", "OggS but not really"}}) {
    FixtureAssets assets;
    writeTone(assets.file("sound/fine.wav"), 0.1);
    assets.catalog.addClip("Fine", {"fine.wav"});
    if (c.content) vk::test::writeFile(assets.file(std::string("sound/") + c.file), c.content);
    assets.catalog.addClip("Broken", {c.file});
    std::string error;
    bool assetProblem = false;
    EXPECT_EQ(openAudio(assets.catalog, assets.dir(), error, assetProblem), nullptr);
    EXPECT_TRUE(assetProblem);
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace vk::sdl::test
