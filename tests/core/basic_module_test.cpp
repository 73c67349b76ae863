#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "core/field_table.h"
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

// A value outside its setting's range would leave the game without a record
// plate, an end-of-run text or a steerable car, for good: it loads as the
// default, which is written back, with one message. Records below 0 load as
// 0. Values in range, the edges included, are used as they are.
TEST(SavedSettings, AStoredValueOutOfRangeLoadsAsItsDefault) {
  struct Case {
    const char* key;
    const char* stored;
    int loaded;
  };
  const Case cases[] = {
      {"tipCar", "999", 1},         {"tipCar", "0", 1},
      {"tipCar", "-1", 1},          {"tipCar", "2147483647", 1},
      {"tipCar", "-2147483648", 1}, {"tipCar", "4", 4},
      {"tipCar", "1", 1},           {"cvetCar", "5", 1},
      {"cvetCar", "4", 4},          {"controlCar", "999", 1},
      {"controlCar", "3", 1},       {"controlCar", "2", 2},
      {"soundOn", "2", 1},          {"soundOn", "0", 0},
      {"musicOn", "-1", 0},         {"musicOn", "1", 1},
      {"ocenka", "6", 0},           {"ocenka", "-1", 0},
      {"ocenka", "11", 0},          {"ocenka", "5", 5},
      {"ocenka", "10", 10},         {"recordDistance1", "-3", 0},
      {"recordDistance4", "-2147483648", 0}, {"recordDistance2", "2147483647", 2147483647},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
    TempDir dir;
    test::writeFile(dir.file("settings.txt"), std::string(c.key) + "=" + c.stored + "\n");
    TestGameOptions o;
    o.dataDir = dir.path();
    TestGame g(o);
    // The setting's field, by the shared state's own field names.
    const int* field = nullptr;
    for (const game::FieldView& f : game::fieldValues(g.shared()))
      if (f.name == std::string("BasicModule.") + c.key) field = std::get<const int*>(f.value);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(*field, c.loaded);
    g.frames(1);  // the first save
    EXPECT_EQ(SettingsStore(dir.path()).get(c.key, -100), c.loaded);
    const bool changed = std::to_string(c.loaded) != c.stored;
    ASSERT_EQ(g.warnings.size(), changed ? 1u : 0u);
    if (changed) EXPECT_NE(g.warnings[0].find(c.key), std::string::npos) << g.warnings[0];
  }
}

// Several values out of range give one message that names each, and a line
// that does not parse still counts as missing, named in a message of its own.
TEST(SavedSettings, SeveralValuesOutOfRangeGiveOneMessage) {
  TempDir dir;
  test::writeFile(dir.file("settings.txt"), "tipCar=9\nocenka=10\nrecordDistance4=-3\ncvetCar=x\ncontrolCar=0\n");
  TestGameOptions o;
  o.dataDir = dir.path();
  TestGame g(o);
  EXPECT_EQ(g.bm().tipCar, 1);
  EXPECT_EQ(g.bm().ocenka, 10);
  EXPECT_EQ(g.bm().recordDistance4, 0);
  EXPECT_EQ(g.bm().cvetCar, 1);  // the broken line counts as missing
  EXPECT_EQ(g.bm().controlCar, 1);
  ASSERT_EQ(g.warnings.size(), 2u);
  EXPECT_NE(g.warnings[0].find("line 4 'cvetCar=x' is not key=integer and is dropped"), std::string::npos)
      << g.warnings[0];
  for (const char* key : {"tipCar=9", "recordDistance4=-3", "controlCar=0"})
    EXPECT_NE(g.warnings[1].find(key), std::string::npos) << g.warnings[1];
  EXPECT_EQ(g.warnings[1].find("ocenka"), std::string::npos) << g.warnings[1];
  g.frames(1);
  EXPECT_EQ(SettingsStore(dir.path()).get("cvetCar"), 1);
  EXPECT_EQ(SettingsStore(dir.path()).get("tipCar"), 1);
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
