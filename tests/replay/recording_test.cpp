#include "app/recording.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstring>
#include <string>
#include <vector>

#include "app/session_recorder.h"
#include "app/script_input.h"
#include "core/field_table.h"
#include "core/shared_state.h"
#include "platform/headless/stand_in_ads.h"
#include "platform/events.h"
#include "platform/headless/headless_device.h"
#include "platform/input.h"
#include "platform/overriding_device.h"

namespace vk::app {
namespace {

using T = ScriptCommand::Type;

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool sameInput(const RawInput& a, const RawInput& b) {
  bool same = sameBits(a.pointerX, b.pointerX) && sameBits(a.pointerY, b.pointerY) && a.pointerDown == b.pointerDown &&
              a.pointerPresses == b.pointerPresses && a.pointerReleases == b.pointerReleases &&
              sameBits(a.pressX, b.pressX) && sameBits(a.pressY, b.pressY) && sameBits(a.releaseX, b.releaseX) &&
              sameBits(a.releaseY, b.releaseY) && a.backDown == b.backDown && a.backPresses == b.backPresses &&
              a.focusLost == b.focusLost && sameBits(a.stickX, b.stickX);
  for (int k = 0; k < kGameKeyCount; ++k)
    same = same && a.keys[k].down == b.keys[k].down && a.keys[k].presses == b.keys[k].presses;
  return same;
}

RecordingHeader someHeader() {
  RecordingHeader h;
  h.seed = 18446744073709551615ull;
  h.screenW = 1080;
  h.screenH = 2400;
  h.language = "Russian";
  h.network = true;
  h.settings = {{"recordDistance2", 4500}, {"tipCar", 3}, {"unknownKey", -7}};
  return h;
}

TEST(RecordingNumbers, ReadBackAsTheSameFloat) {
  const float cases[] = {1.0f / 60.0f, 0.1f, 240.5f, 0.0f, -0.0f, 1e-7f, FLT_MIN, FLT_TRUE_MIN, FLT_MAX,
                         -1.0f, 0.016666668f, 1079.5f, 3.0f / 7.0f};
  for (float v : cases) {
    float back = 0.0f;
    const std::string text = exactNumber(v);
    ASSERT_TRUE(game::parseFiniteFloat(text, back)) << text;
    EXPECT_TRUE(sameBits(back, v)) << text << " for " << v;
  }
  EXPECT_EQ(exactNumber(240.5f), "240.5");  // short where it can be
}

// The recorder watching a collector, and the recording's commands played into
// a fresh collector, give the game the same input in every frame.
TEST(SessionRecorder, ItsCommandsGiveEveryFrameTheSameInput) {
  SessionRecorder recorder;
  recorder.setHeader(someHeader());
  InputCollector live;
  live.watch(&recorder);
  std::vector<RawInput> given;
  std::vector<float> deltas;
  // Each frame's events, as a backend could send them.
  const std::vector<std::function<void()>> frames = {
      [&] { live.pointerMove(10.25f, 20.5f); },
      [&] {
        live.pointerDown(240.5f, 88.5f);
        live.pointerMove(241.f, 89.f);
        live.pointerMove(250.333f, 90.1f);  // moves in a row: the last counts
        live.pointerUp(251.7f, 91.3f);       // released elsewhere than it stood
        live.pointerDown(100.f, 100.f);      // and pressed again in the same frame
      },
      [&] {
        live.keyDown(KeySource::ArrowLeft);
        live.keyDown(KeySource::ArrowLeft);  // the system's repeat
        live.keyDown(KeySource::A);          // a second key of the same meaning
        live.keyUp(KeySource::ArrowLeft);
        live.stickX(0.3f);
        live.stickX(-0.6f);  // the stick's moves in a row: the last counts
        live.keyDown(KeySource::PadB);
      },
      [&] {
        live.releaseKeys(/*gamepad=*/true);
        live.backDown();
        live.backUp();
      },
      [&] {
        live.releaseKeys();
        live.pointerUp();
        live.cameBack();
        live.keyDown(KeySource::Return);
      },
      [&] { live.keyDown(KeySource::PadStart); },
  };
  const float steps[] = {0.016f, 0.016f, 0.1f, 0.0f, 1.0f / 60.0f, 0.05f};
  for (size_t f = 0; f < frames.size(); ++f) {
    frames[f]();
    given.push_back(live.take());
    recorder.frameRan(steps[f]);
    deltas.push_back(steps[f]);
  }

  Recording read;
  std::string error;
  ASSERT_TRUE(readRecording(recorder.text(), false, read, error)) << error;
  EXPECT_TRUE(read.stopped.empty()) << read.stopped;
  EXPECT_EQ(read.header.seed, 18446744073709551615ull);
  EXPECT_EQ(read.header.screenW, 1080);
  EXPECT_EQ(read.header.language, "Russian");
  EXPECT_TRUE(read.header.network);
  EXPECT_EQ(read.header.settings, someHeader().settings);

  InputCollector replayed;
  EventLog events;
  FakeAdService ads(events);
  HeadlessDevice host;
  OverridingDevice device(host);
  game::SharedState shared{};
  size_t next = 0;
  float dt = -1.0f;
  for (long f = 0; f < static_cast<long>(frames.size()); ++f) {
    for (; next < read.commands.size() && read.commands[next].frame == f; ++next) {
      const ScriptCommand& c = read.commands[next];
      if (c.type == T::Delta) dt = c.x;
      else if (c.type == T::FocusBack) replayed.cameBack();
      else applyScriptInput(c, replayed, device, ads, shared);
    }
    EXPECT_TRUE(sameInput(replayed.take(), given[f])) << "frame " << f;
    EXPECT_TRUE(sameBits(dt, deltas[f])) << "frame " << f;
  }
  ASSERT_GE(read.commands.size(), 2u);
  EXPECT_EQ(read.commands.back().type, T::Quit);
  EXPECT_EQ(read.commands.back().frame, static_cast<long>(frames.size()) - 1);
}

TEST(SessionRecorder, WritesFocusResizesAndNetworkChangesInTheirFrames) {
  SessionRecorder recorder;
  recorder.setHeader(someHeader());  // network on
  recorder.networkAnswered(true);     // as it was: nothing to write
  recorder.frameRan(0.02f);
  recorder.focusLost();
  recorder.resized(720, 1280);
  recorder.networkAnswered(false);
  recorder.frameRan(0.02f);
  const std::string text = recorder.text();
  EXPECT_EQ(text.find("0 network"), std::string::npos) << text;
  EXPECT_NE(text.find("1 focus lost\n1 screen 720x1280\n1 network off\n"), std::string::npos) << text;
  EXPECT_NE(text.find("0 dt 0.02\n"), std::string::npos) << text;
  EXPECT_EQ(text.find("1 dt"), std::string::npos) << "the same delta is written once: " << text;
  EXPECT_EQ(SessionRecorder().text(), "") << "no frame, nothing to keep";
}

TEST(SessionRecorder, StopsGrowingAtItsBoundAndIsMarkedCut) {
  const std::uint64_t bound = 2000;
  SessionRecorder recorder(bound);
  recorder.setHeader(someHeader());
  InputCollector live;
  live.watch(&recorder);
  for (int f = 0; f < 200; ++f) {
    live.pointerDown(static_cast<float>(f), 1.0f);
    live.pointerUp(static_cast<float>(f), 2.0f);
    live.take();
    recorder.frameRan(0.01f + static_cast<float>(f) * 1e-5f);
  }
  const std::string text = recorder.text();
  EXPECT_TRUE(recorder.cut());
  EXPECT_LE(text.size(), bound);
  EXPECT_GT(text.size(), bound - 200) << "it keeps what fits";
  Recording read;
  std::string error;
  ASSERT_TRUE(readRecording(text, false, read, error)) << error;
  EXPECT_TRUE(read.stopped.empty()) << read.stopped;
  ASSERT_FALSE(read.commands.empty());
  const ScriptCommand& last = read.commands.back();
  EXPECT_EQ(last.type, T::Cut);
  EXPECT_GT(last.frame, 5);
  EXPECT_LT(last.frame, 199);
  ASSERT_EQ(read.notes.size(), 1u);
  EXPECT_NE(read.notes[0].find("cut after frame " + std::to_string(last.frame)), std::string::npos) << read.notes[0];
}

// A small recording of five frames, its lines numbered 1 to 12.
const std::string kHeader =
    "vurmakline recording 1 build 0.1.0\n"
    "seed 7\n"
    "screen 480x800\n"
    "lang English\n"
    "network off\n"
    "setting tipCar=2\n";
const std::string kBody =
    "0 dt 0.05\n"
    "0 pointer down 240 88\n"
    "1 pointer up 240 88\n"
    "2 key right down\n"
    "4 key right up\n"
    "4 quit\n";

TEST(RecordingRead, PlaysAsFarAsItHolds) {
  struct Case {
    const char* what;
    std::string text;
    bool tooLarge;
    long lastFrame;          // of the quit it ends with; -1 when nothing plays
    std::string stoppedAt;   // in the message; empty when it plays whole
  };
  const std::string whole = kHeader + kBody;
  const Case cases[] = {
      {"whole", whole, false, 4, ""},
      {"cut inside its last line", whole.substr(0, whole.size() - 3), false, 3, "line 12: the recording ends inside"},
      {"cut inside a number", kHeader + "0 dt 0.05\n0 pointer down 240 88\n1 pointer up 24", false, -1,
       "line 9: the recording ends inside"},
      {"cut at a line end", kHeader + "0 dt 0.05\n0 pointer down 240 88\n1 pointer up 240 88\n2 key right down\n", false,
       1, "line 10: the recording ends without its closing"},
      {"larger than its bound", kHeader + "0 dt 0.05\n0 pointer down 240 88\n1 pointer up 240 88\n2 key ri", true, 0,
       "line 10: the recording is larger than 4 MiB"},
      {"a garbage line", kHeader + "0 dt 0.05\n1 pointer up 240 88\n\x01\x02 garbage\n4 quit\n", false, 0,
       "line 9: a line starts with a frame number"},
      {"an unknown command", kHeader + "0 dt 0.05\n2 pointer up 240 88\n3 fly away\n4 quit\n", false, 1,
       "line 9: unknown command 'fly'"},
      {"frames going back", kHeader + "0 dt 0.05\n3 key right down\n2 key right up\n4 quit\n", false, 2,
       "line 9: frame 2 comes after frame 3"},
      {"text that is not UTF-8", kHeader + "0 dt 0.05\n1 key right down\n2 key right up \xC3\x28\n4 quit\n", false, 0,
       "line 9:"},
      {"a line after its closing one", whole + "5 key left down\n", false, 4, "line 13: a line after"},
      {"another format", "vurmakline recording 2 build 0.2.0\n" + whole.substr(whole.find('\n') + 1), false, 4, ""},
      {"nothing but a header", kHeader, false, -1, "ends without its closing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Recording read;
    std::string error;
    ASSERT_TRUE(readRecording(c.text, c.tooLarge, read, error)) << error;
    if (c.stoppedAt.empty()) {
      EXPECT_TRUE(read.stopped.empty()) << read.stopped;
    } else {
      EXPECT_NE(read.stopped.find(c.stoppedAt), std::string::npos) << read.stopped;
    }
    if (c.lastFrame < 0) {
      EXPECT_TRUE(read.commands.empty());
      EXPECT_NE(read.stopped.find("nothing of it plays"), std::string::npos) << read.stopped;
      continue;
    }
    ASSERT_GE(read.commands.size(), 2u);
    const ScriptCommand& end = read.commands.back();
    EXPECT_EQ(end.type, T::Quit);
    EXPECT_EQ(end.frame, c.lastFrame);
    EXPECT_EQ(read.commands[read.commands.size() - 2].type, T::Dump) << "it prints the state after its last frame";
    for (const ScriptCommand& command : read.commands) EXPECT_LE(command.frame, c.lastFrame);
    if (!c.stoppedAt.empty())
      EXPECT_NE(read.stopped.find("frames 0 to " + std::to_string(c.lastFrame)), std::string::npos) << read.stopped;
  }
}

TEST(RecordingRead, TellsOfAnotherBuildOrFormatAndPlaysOn) {
  const std::string whole = kHeader + kBody;
  Recording read;
  std::string error;
  ASSERT_TRUE(readRecording("vurmakline recording 1 build 9.9.9\n" + whole.substr(whole.find('\n') + 1), false, read,
                            error));
  ASSERT_EQ(read.notes.size(), 1u);
  EXPECT_NE(read.notes[0].find("line 1: made by build 9.9.9, this is build 0.1.0"), std::string::npos);
  ASSERT_TRUE(readRecording("vurmakline recording 2 build 0.1.0\n" + whole.substr(whole.find('\n') + 1), false, read,
                            error));
  ASSERT_EQ(read.notes.size(), 1u);
  EXPECT_NE(read.notes[0].find("a recording of format 2; this build reads format 1"), std::string::npos);
}

TEST(RecordingRead, RefusesAHeaderItCannotStartFrom) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string v = "vurmakline recording 1 build 0.1.0\n";
  const Case cases[] = {
      {"vurmakline recording x build 0.1.0\n0 quit\n", "line 1: expected 'vurmakline recording FORMAT build"},
      {"vurmakline recording 1 build", "line 1:"},
      {v + "seed 7\nscreen 480x800\nlang English\n0 quit\n", "line 5: the header lacks its network line"},
      {v + "screen 480x800\nlang English\nnetwork on\n0 quit\n", "the header lacks its seed line"},
      {v + "seed -1\nscreen 480x800\nlang English\nnetwork on\n0 quit\n", "line 2: seed:"},
      {v + "seed 7\nscreen 480x\nlang English\nnetwork on\n0 quit\n", "line 3: screen:"},
      {v + "seed 7\nscreen 480x800\nlang English\nnetwork maybe\n0 quit\n", "line 5: network:"},
      {v + "seed 7\nscreen 480x800\nlang English\nnetwork on\nsetting tipCar=two\n0 quit\n",
       "line 6: expected 'setting KEY=INTEGER'"},
      {v + "seed 7\nscreen 480x800\nlang English\nnetwork on\nspeed 300\n0 quit\n", "line 6: unknown header line 'speed'"},
      {v + "seed 7\nscreen 480x800\nlang Eng", "line 4: the recording ends inside"},
  };
  for (const Case& c : cases) {
    Recording read;
    std::string error;
    EXPECT_FALSE(readRecording(c.text, false, read, error)) << c.text;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.text << " -> " << error;
  }
}

}  // namespace
}  // namespace vk::app
