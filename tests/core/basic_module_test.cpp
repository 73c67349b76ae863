#include <gtest/gtest.h>

#include <string>

#include "core/saved_settings.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::TempDir;
using test::TestGame;
using test::TestGameOptions;

const char* const kKeys[] = {"recordDistance1", "recordDistance2", "recordDistance3", "recordDistance4",
                             "tipCar", "cvetCar", "controlCar", "soundOn", "musicOn", "ocenka"};

TEST(SavedSettings, AnEmptyStoreGetsTheTenDefaultsInMemoryAndOnDisk) {
  TempDir dir;
  TestGameOptions o;
  o.dataDir = dir.path();
  TestGame g(o);  // the on-create step has run
  const int expected[] = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0};
  SettingsStore reread(dir.path());
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(g.game->store().get(kKeys[i], -1), expected[i]) << kKeys[i];
    EXPECT_EQ(reread.get(kKeys[i], -1), expected[i]) << kKeys[i] << " on disk";
  }
  EXPECT_EQ(g.bm().tipCar, 1);
  EXPECT_EQ(g.bm().soundOn, 1);
  EXPECT_EQ(g.bm().musicOn, 0);
}

TEST(SavedSettings, AStoreWithOnlyTheCarTypeKeepsItAndGainsTheOtherNine) {
  TempDir dir;
  test::writeFile(dir.file("settings.txt"), "tipCar=3\n");
  TestGameOptions o;
  o.dataDir = dir.path();
  TestGame g(o);
  EXPECT_EQ(g.bm().tipCar, 3);
  SettingsStore reread(dir.path());
  EXPECT_EQ(reread.get("tipCar"), 3);
  for (const char* k : kKeys) EXPECT_TRUE(reread.has(k)) << k;
  EXPECT_EQ(reread.get("cvetCar"), 1);
}

TEST(SavedSettings, StoredValuesAreUsedUnchangedEvenOutOfRange) {
  TempDir dir;
  test::writeFile(dir.file("settings.txt"), "tipCar=9\nocenka=10\nrecordDistance4=-3\ncvetCar=x\n");
  TestGameOptions o;
  o.dataDir = dir.path();
  TestGame g(o);
  EXPECT_EQ(g.bm().tipCar, 9);
  EXPECT_EQ(g.bm().ocenka, 10);
  EXPECT_EQ(g.bm().recordDistance4, -3);
  EXPECT_EQ(g.bm().cvetCar, 1);  // the broken line counts as missing
  EXPECT_EQ(SettingsStore(dir.path()).get("cvetCar"), 1);
}

TEST(SavedSettings, ASaveRequestWritesAllTenCurrentValuesInThatFrame) {
  TempDir dir;
  TestGameOptions o;
  o.dataDir = dir.path();
  TestGame g(o);
  g.bm().recordDistance3 = 4567;
  g.bm().tipCar = 2;
  g.bm().musicOn = 1;
  g.bm().saveDan = true;
  g.frames(1);
  EXPECT_FALSE(g.bm().saveDan);
  SettingsStore reread(dir.path());
  EXPECT_EQ(reread.get("recordDistance3"), 4567);
  EXPECT_EQ(reread.get("tipCar"), 2);
  EXPECT_EQ(reread.get("musicOn"), 1);

  // Values changed without a request stay in memory only.
  g.bm().tipCar = 4;
  g.frames(2);
  EXPECT_EQ(SettingsStore(dir.path()).get("tipCar"), 2);
}

TEST(SavedSettings, ALoadRequestReadsTheStoreAgain) {
  TestGame g;
  g.game->store().set("tipCar", 4);
  g.game->store().set("recordDistance1", 900);
  g.bm().loadDan = true;
  g.frames(1);
  EXPECT_FALSE(g.bm().loadDan);
  EXPECT_EQ(g.bm().tipCar, 4);
  EXPECT_EQ(g.bm().recordDistance1, 900);
}

TEST(SavedSettings, SettingsSurviveARestartOfTheGame) {
  TempDir dir;
  TestGameOptions o;
  o.dataDir = dir.path();
  {
    TestGame g(o);
    g.bm().cvetCar = 3;
    g.bm().controlCar = 2;
    g.bm().saveDan = true;
    g.frames(1);
  }
  TestGame again(o);
  EXPECT_EQ(again.bm().cvetCar, 3);
  EXPECT_EQ(again.bm().controlCar, 2);
}

TEST(SavedSettings, AnUnwritableFolderSaysSoOnceAndTheGamePlaysOn) {
  TempDir dir;
  test::writeFile(dir.file("file"), "x");
  TestGameOptions o;
  o.dataDir = dir.file("file") + "/data";
  TestGame g(o);
  EXPECT_EQ(g.bm().tipCar, 1);
  g.bm().tipCar = 2;
  g.bm().saveDan = true;
  g.frames(3);
  g.bm().saveDan = true;
  g.frames(3);
  EXPECT_EQ(g.warnings.size(), 1u);
  EXPECT_EQ(g.bm().tipCar, 2);
  EXPECT_EQ(g.game->store().get("tipCar"), 2);
}

TEST(Language, TheDeviceLanguageIsTakenAtStart) {
  TestGameOptions o;
  o.language = "Belarusian";
  TestGame g(o);
  EXPECT_EQ(g.bm().Lanquage, "Belarusian");
}

TEST(BackKey, HeldInTheMenuItSetsTheQuitFlagInEveryFrame) {
  TestGame g;
  g.input.backDown();
  for (int f = 0; f < 5; ++f) {
    g.bm().flagExitGame = false;  // as the quit dialog's no answer does
    g.frames(1);
    EXPECT_TRUE(g.bm().flagExitGame) << "frame " << f;
  }
  g.input.backUp();
  g.bm().flagExitGame = false;
  g.frames(1);
  EXPECT_FALSE(g.bm().flagExitGame);
  EXPECT_FALSE(g.bm().opros_Stop);
}

TEST(BackKey, InARunItOpensTheStopDialogOnlyWhileTheCarIsWhole) {
  struct Case {
    int condition;
    bool stops;
  };
  for (const Case c : {Case{20, true}, Case{1, true}, Case{0, false}}) {
    TestGame g;
    g.bm().faza_Game = 2;
    g.bm().isprCar = c.condition;
    g.input.backDown();
    g.input.backUp();  // a quick press between two frames still counts
    g.frames(1);
    EXPECT_EQ(g.bm().opros_Stop, c.stops) << "condition " << c.condition;
    EXPECT_FALSE(g.bm().flagExitGame);
  }
}

TEST(SteeringRate, ClimbsBackAt100PerSecondToTheTargetOfTheControlMode) {
  struct Case {
    int mode;
    float start;
    float target;
  };
  const Case cases[] = {{1, 1.0f, 80.0f}, {2, 1.0f, 50.0f}, {3, 10.0f, 50.0f}};
  for (const Case& c : cases) {
    TestGame g;
    g.bm().controlCar = c.mode;
    g.bm().chuvUpr = c.start;
    g.frames(1, 0.02f);
    EXPECT_FLOAT_EQ(g.bm().chuvUpr, c.start + 2.0f) << "mode " << c.mode;
    g.frames(50, 0.02f);  // a second: enough to reach any target
    const float reached = g.bm().chuvUpr;
    EXPECT_GE(reached, c.target) << "mode " << c.mode;
    EXPECT_LT(reached, c.target + 2.0f + 1e-3f) << "mode " << c.mode;  // at most one step past
    g.frames(30, 0.02f);
    EXPECT_FLOAT_EQ(g.bm().chuvUpr, reached) << "mode " << c.mode << " stays";
  }
}

// Where the rate stands after a while at 60 frames a second: at the target
// of its mode once there is time to reach it, left alone above it.
TEST(SteeringRate, AfterAWhileIsAtTheTargetOrLeftAloneAboveIt) {
  struct Case {
    const char* what;
    int mode;
    float start;
    float seconds;
    float atLeast;
    float atMost;
  };
  const Case cases[] = {
      {"half a second in arrow mode brings 1 up to 50", 2, 1.0f, 0.5f, 50.0f, 50.0f + 100.0f / 60},
      {"a start rate above the target is left alone", 1, 150.0f, 2.0f, 150.0f, 150.0f},
  };
  for (const Case& c : cases) {
    TestGame g;
    g.bm().controlCar = c.mode;
    g.bm().chuvUpr = c.start;
    g.seconds(c.seconds);
    EXPECT_GE(g.bm().chuvUpr, c.atLeast) << c.what;
    EXPECT_LE(g.bm().chuvUpr, c.atMost) << c.what;
  }
}

TEST(Network, PolledEveryFiveSecondsAndFalseUntilTheFirstPoll) {
  TestGameOptions o;
  o.network = true;
  TestGame g(o);
  g.seconds(4.9f);
  EXPECT_FALSE(g.bm().Internet);
  g.seconds(0.3f);
  EXPECT_TRUE(g.bm().Internet);
  g.device.setNetwork(false);
  g.seconds(4.5f);
  EXPECT_TRUE(g.bm().Internet);  // not polled yet
  g.seconds(1.0f);
  EXPECT_FALSE(g.bm().Internet);
}

TEST(Network, NoNetworkKeepsTheFlagDown) {
  TestGame g;
  g.seconds(20);
  EXPECT_FALSE(g.bm().Internet);
}

}  // namespace
}  // namespace vk
