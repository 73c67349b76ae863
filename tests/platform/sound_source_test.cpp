/*
 * Plays clips through a SoundSource on the headless audio backend, whose time the tests move by
 * hand with advance. Clip lengths come from the fixture's catalog, so a test can step just short
 * of an end and then just past it. Started one-shots are also read back from the event log.
 */
#include "platform/sound_source.h"

#include <gtest/gtest.h>

#include "platform/asset_catalog.h"
#include "platform/events.h"
#include "platform/headless/headless_audio.h"

namespace vk {
namespace {

class SoundSourceTest : public ::testing::Test {
 protected:
  SoundSourceTest() {
    crash = assets.addClip("CarUdar", {"CarUdar.wav"});
    engine = assets.addClip("Car1Sound", {"Car1Sound.wav"});
    assets.setClipLength(crash, 0.4f);
    assets.setClipLength(engine, 1.0f);
  }
  AssetCatalog assets;
  ClipId crash, engine;
  EventLog events;
  // Declared after assets, since members are built in declaration order and this initializer uses
  // the catalog.
  HeadlessAudio audio{assets};
};

TEST_F(SoundSourceTest, AOneShotPlaysForTheClipsLengthAndIsRecorded) {
  SoundSource s(audio, assets, events, "My_Car");
  s.playOneShot(crash, 1.0f);
  EXPECT_TRUE(s.isPlaying());
  audio.advance(0.39f);
  EXPECT_TRUE(s.isPlaying());
  audio.advance(0.02f);
  EXPECT_FALSE(s.isPlaying());
  ASSERT_EQ(events.events().size(), 1u);
  EXPECT_EQ(events.events()[0].source, "My_Car");
  EXPECT_EQ(events.events()[0].clip, "CarUdar");
  EXPECT_EQ(events.events()[0].detail, "oneshot");
  EXPECT_FLOAT_EQ(events.events()[0].volume, 1.0f);
}

TEST_F(SoundSourceTest, PitchChangesHowLongAClipLasts) {
  SoundSource s(audio, assets, events, "CarSound");
  s.setClip(engine);
  // At pitch 2 the 1.0 s clip lasts 0.5 s: still playing at 0.45, over at 0.55.
  s.setPitch(2.0f);
  s.play();
  audio.advance(0.45f);
  EXPECT_TRUE(s.isPlaying());
  audio.advance(0.1f);
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(SoundSourceTest, ALoopingClipPlaysUntilStoppedAndStopEndsOneShotsToo) {
  SoundSource s(audio, assets, events, "FonMusic");
  s.setClip(engine);
  s.setLoop(true);
  s.play();
  s.playOneShot(crash, 0.2f);
  audio.advance(5.0f);
  EXPECT_TRUE(s.isPlaying());
  s.stop();
  EXPECT_FALSE(s.isPlaying());
  events.clear();
  s.stop();  // stopping a silent source is not an event
  EXPECT_TRUE(events.events().empty());
}

TEST_F(SoundSourceTest, PausedAudioKeepsItsPlace) {
  SoundSource s(audio, assets, events, "x");
  s.playOneShot(crash, 1.0f);
  audio.pauseAll();
  // Far longer than the 0.4 s clip, so time passed while paused must not count.
  audio.advance(10.0f);
  EXPECT_TRUE(s.isPlaying());
  audio.resumeAll();
  audio.advance(0.5f);
  EXPECT_FALSE(s.isPlaying());
}

}  // namespace
}  // namespace vk
