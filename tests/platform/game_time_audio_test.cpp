#include "platform/headless/game_time_audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/asset_catalog.h"

namespace vk {
namespace {

// A device that numbers its voices from 10, writes down every call and
// answers "is playing" as told, never by game time.
class ToldDevice : public AudioDevice {
 public:
  explicit ToldDevice(std::vector<std::string>& calls) : calls_(calls) {}
  int createVoice() override { return 10 + voices_++; }
  void start(int voice, ClipId clip, float volume, float pitch, bool loop) override {
    calls_.push_back("start " + std::to_string(voice) + " " + std::to_string(clip) + " " + std::to_string(volume) +
                     " " + std::to_string(pitch) + (loop ? " loop" : ""));
  }
  void stop(int voice) override { calls_.push_back("stop " + std::to_string(voice)); }
  bool isPlaying(int) const override { return playing; }
  void setVolume(int voice, float volume) override {
    calls_.push_back("volume " + std::to_string(voice) + " " + std::to_string(volume));
  }
  void setPitch(int voice, float pitch) override {
    calls_.push_back("pitch " + std::to_string(voice) + " " + std::to_string(pitch));
  }
  void advance(float dt) override { calls_.push_back("advance " + std::to_string(dt)); }
  void pauseAll() override { calls_.push_back("pause"); }
  void resumeAll() override { calls_.push_back("resume"); }

  bool playing = false;

 private:
  std::vector<std::string>& calls_;
  int voices_ = 0;
};

class GameTimeAudioTest : public ::testing::Test {
 protected:
  GameTimeAudioTest() {
    crash = assets.addClip("CarUdar", {"CarUdar.wav"});
    assets.setClipLength(crash, 0.4f);
    auto told = std::make_unique<ToldDevice>(calls);
    device = told.get();
    audio = std::make_unique<GameTimeAudio>(assets, std::move(told));
  }
  AssetCatalog assets;
  ClipId crash;
  std::vector<std::string> calls;
  ToldDevice* device = nullptr;
  std::unique_ptr<GameTimeAudio> audio;
};

// Whatever the device answers, a clip plays for its length in game time,
// held while paused: the game's state does not hang on the device.
TEST_F(GameTimeAudioTest, PlayingIsKeptInGameTimeWhateverTheDeviceSays) {
  struct Case {
    bool deviceSays;
  };
  for (const Case c : {Case{true}, Case{false}}) {
    SCOPED_TRACE(c.deviceSays ? "the device says playing" : "the device says stopped");
    device->playing = c.deviceSays;
    const int voice = audio->createVoice();
    audio->start(voice, crash, 1.0f, 1.0f, false);
    EXPECT_TRUE(audio->isPlaying(voice));
    audio->advance(0.3f);
    audio->pauseAll();
    audio->advance(5.0f);
    EXPECT_TRUE(audio->isPlaying(voice)) << "held while paused";
    audio->resumeAll();
    audio->advance(0.11f);
    EXPECT_FALSE(audio->isPlaying(voice)) << "0.41 s of a 0.4 s clip";
  }
}

TEST_F(GameTimeAudioTest, EveryCallReachesTheDevicesOwnVoice) {
  audio->createVoice();
  const int second = audio->createVoice();
  ASSERT_EQ(second, 1);
  audio->start(second, crash, 0.5f, 1.25f, true);
  audio->setVolume(second, 0.25f);
  audio->setPitch(second, 0.75f);
  audio->advance(0.016f);
  audio->pauseAll();
  audio->resumeAll();
  audio->stop(second);
  const std::vector<std::string> expected = {
      "start 11 " + std::to_string(crash) + " 0.500000 1.250000 loop",
      "volume 11 0.250000",
      "pitch 11 0.750000",
      "advance 0.016000",
      "pause",
      "resume",
      "stop 11",
  };
  EXPECT_EQ(calls, expected);
}

}  // namespace
}  // namespace vk
