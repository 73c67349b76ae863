// A session played in the test process as the window plays one (its input
// watched, its device's answers written down), replayed by the program's
// headless mode from the recording alone.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/game.h"
#include "app/recording.h"
#include "app/session_recorder.h"
#include "app/state_dump.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/stand_in_ads.h"
#include "platform/input.h"
#include "platform/overriding_device.h"
#include "platform/sdl/sdl_backend.h"
#include "support/dump_lines.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace vk::app {
namespace {

using test::dumpLines;

// A session in arrow mode with car type 2: START, steering by the arrow
// zones and the keys, the background and back, a resize, the network lost,
// frames of uneven length; returns the recording and the last frame's dump.
struct PlayedSession {
  std::string recording;
  Json last;
};

PlayedSession playSession() {
  GameOptions go;
  go.seed = 99;
  go.storage = [] { return std::make_unique<TextStorage>("tipCar=2\ncontrolCar=2\nrecordDistance2=100\n"); };
  go.warn = [](const std::string&) {};
  Game game(go);
  std::string error;
  EXPECT_TRUE(game.checkAssets(test::assetDir(), error)) << error;
  HeadlessAudio audio(game.assets());
  HeadlessDevice host;
  OverridingDevice device(host);
  device.setLanguage("Russian");
  device.setNetwork(true);
  SessionRecorder recorder;
  RecordingDevice recorded(device, recorder);
  FakeAdService ads(game.events());
  RecordingHeader header;
  header.seed = go.seed;
  header.language = device.languageName();
  header.network = device.networkReachable();
  game.start(audio, recorded, ads);
  header.settings = game.startingSettings();
  recorder.setHeader(header);
  InputCollector input;
  input.watch(&recorder);

  const long frames = 900;
  for (long f = 0; f < frames; ++f) {
    const float w = static_cast<float>(game.options().screenW);
    if (f == 30) input.pointerDown(w / 2, 88.0f * game.options().screenH / 800.0f);
    if (f == 32) input.pointerUp();
    if (f == 250) input.pointerDown(w * 0.1f, 60.0f);  // the left arrow zone
    if (f == 300) input.pointerUp(w * 0.12f, 61.5f);
    if (f == 320) input.keyDown(KeySource::D);
    if (f == 360) {
      recorder.focusLost();  // as the window does, before its pending save
      game.savePending();
      input.keyUp(KeySource::D);  // what came while away
      input.cameBack();
    }
    if (f == 380) input.keyDown(KeySource::Return);  // NO: the run goes on
    if (f == 381) input.keyUp(KeySource::Return);
    if (f == 420) {
      recorder.resized(720, 1280);
      game.resize(720, 1280);
    }
    if (f == 430) device.setNetwork(false);
    if (f >= 450 && f % 40 == 0) input.stickX(f % 80 == 0 ? 0.9f : -0.4f);
    const float dt = 0.012f + static_cast<float>(f % 7) * 0.003f;
    game.frame(dt, input.take());
    recorder.frameRan(dt);
  }
  std::unique_ptr<TextMeasure> text = sdl::openTextMeasure(test::assetDir(), error);
  EXPECT_TRUE(text) << error;
  return {recorder.text(), text ? stateDump(game, frames - 1, *text) : Json()};
}

TEST(SessionReplay, TheHeadlessModePlaysARecordingToTheSessionsState) {
  const PlayedSession played = playSession();
  const std::string& text = played.recording;
  ASSERT_NE(text.find("focus lost"), std::string::npos);
  ASSERT_NE(text.find("screen 720x1280"), std::string::npos);
  ASSERT_NE(text.find("network off"), std::string::npos) << "the game asked the network after it went";
  test::TempDir dir;
  test::writeFile(dir.file("session.script"), text);
  const test::ProgramResult run = test::runGame({"--headless", "--script", dir.file("session.script")});
  ASSERT_EQ(run.status, 0) << run.err;
  const std::vector<Json> dumps = dumpLines(run.out);
  ASSERT_EQ(dumps.size(), 1u) << "a replay prints the state after its last frame";
  const Json& replayed = dumps[0];
  EXPECT_EQ(replayed["frame"], played.last["frame"]);
  EXPECT_EQ(replayed["store"], played.last["store"]);
  for (const auto& [field, value] : played.last["shared"].items())
    EXPECT_EQ(replayed["shared"][field], value) << field;
  EXPECT_GT(played.last["shared"]["BasicModule.proDistance"].get<double>(), 0.0) << "the run drove somewhere";
  EXPECT_EQ(played.last["shared"]["BasicModule.Lanquage"], "Russian");
}

// A recording that does not hold plays as far as it does, says where it
// stopped, and touches no settings of the player's.
TEST(SessionReplay, ABadRecordingPlaysAsFarAsItHoldsAndChangesNothingOnDisk) {
  const std::string header =
      "vurmakline recording 1 build 0.1.0\nseed 7\nscreen 480x800\nlang English\nnetwork off\n"
      "setting recordDistance1=900\n";
  std::string large = header + "0 dt 0.05\n";
  for (int f = 1; large.size() <= kMaxRecordingBytes; ++f)
    large += std::to_string(f) + " dt 0.05 # " + std::string(1000, 'x') + "\n";
  large += "99999 quit\n";
  struct Case {
    const char* what;
    std::string text;
    int status;
    std::string message;  // in stderr
    long lastFrame;       // of the dump; -1: none
  };
  const Case cases[] = {
      {"whole", header + "0 dt 0.05\n10 key right down\n20 quit\n", 0, "", 20},
      {"cut short", header + "0 dt 0.05\n10 key right down\n20 key ri", 2, "line 9: the recording ends inside", 9},
      {"too large", large, 2, "the recording is larger than 4 MiB", -2},
      {"another build", "vurmakline recording 1 build 7.0\n" + header.substr(header.find('\n') + 1) + "0 dt 0.05\n5 quit\n",
       0, "line 1: made by build 7.0", 5},
      {"garbage", header + "0 dt 0.05\n12 key right down\n14 ~~~~\n30 quit\n", 2, "line 9: unknown command", 11},
      {"a bad header", "vurmakline recording 1 build 0.1.0\nseed 7\n0 quit\n", 2, "line 3: the header lacks", -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir home;
    test::TempDir dir;
    test::writeFile(dir.file("rec.script"), c.text);
    const std::string was = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_DATA_HOME", home.file("data").c_str(), 1);
    const test::ProgramResult run = test::runGame({"--headless", "--script", dir.file("rec.script")});
    setenv("HOME", was.c_str(), 1);
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    const std::vector<Json> dumps = dumpLines(run.out);
    if (c.lastFrame == -1) {
      EXPECT_TRUE(dumps.empty());
    } else {
      ASSERT_EQ(dumps.size(), 1u);
      if (c.lastFrame >= 0) EXPECT_EQ(dumps[0]["frame"], c.lastFrame);
      EXPECT_EQ(dumps[0]["store"]["recordDistance1"], 900) << "it starts from the recording's settings";
    }
    EXPECT_TRUE(test::folderContents(home.path()).empty()) << "a replay writes nothing of the player's";
  }
  // Nor does it take a data folder to write into.
  test::TempDir data;
  test::writeFile(data.file("rec.script"), header + "0 dt 0.05\n3 quit\n");
  const test::ProgramResult refused =
      test::runGame({"--headless", "--data-dir", data.path(), "--script", data.file("rec.script")});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("--data-dir: a recording replays on the settings it carries"), std::string::npos)
      << refused.err;
  EXPECT_EQ(test::folderContents(data.path()).size(), 1u);
}

// What the window is given to watch is a recording, refused before a window
// opens when it is not one; watching is the window's, a replay headless the
// script's.
TEST(SessionReplay, WatchingTakesOnlyARecordingAndOnlyInTheWindow) {
  test::TempDir dir;
  test::writeFile(dir.file("plain.script"), "0 dump\n");
  test::writeFile(dir.file("bad.script"), "vurmakline recording 1 build 0.1.0\nseed 7\n0 quit\n");
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--replay", dir.file("plain.script")}, "plain.script: not a recording"},
      {{"--replay", dir.file("bad.script")}, "bad.script: line 3: the header lacks its screen line"},
      {{"--headless", "--replay", dir.file("bad.script")}, "--replay is for the window; headless, --script plays"},
      {{"--headless", "--dump-frames", dir.file("d")}, "--dump-frames is for the window"},
  };
  for (const Case& c : cases) {
    const test::ProgramResult run = test::runGame(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
}

}  // namespace
}  // namespace vk::app
