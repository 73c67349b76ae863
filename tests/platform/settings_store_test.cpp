#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace vk {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

TEST(SettingsStore, ValuesSurviveARestart) {
  TempDir dir;
  {
    SettingsStore s(dir.path());
    s.set("tipCar", 3);
    s.set("recordDistance2", 12345);
    ASSERT_TRUE(s.flush());
  }
  SettingsStore again(dir.path());
  EXPECT_TRUE(again.has("tipCar"));
  EXPECT_EQ(again.get("tipCar"), 3);
  EXPECT_EQ(again.get("recordDistance2"), 12345);
  EXPECT_FALSE(again.has("soundOn"));
  EXPECT_EQ(readFile(dir.file("settings.txt")), "tipCar=3\nrecordDistance2=12345\n");
}

TEST(SettingsStore, LinesThatDoNotParseCountAsMissingKeys) {
  TempDir dir;
  writeFile(dir.file("settings.txt"),
            "tipCar=2\n"
            "cvetCar=abc\n"
            "=5\n"
            "soundOn=99999999999\n"
            "musicOn=1 2\n"
            "garbage line\n"
            "ocenka=-4\r\n"
            "\n"
            "controlCar = 2\n");
  SettingsStore s(dir.path());
  EXPECT_EQ(s.get("tipCar"), 2);
  EXPECT_FALSE(s.has("cvetCar"));
  EXPECT_FALSE(s.has("soundOn"));
  EXPECT_FALSE(s.has("musicOn"));
  EXPECT_EQ(s.get("ocenka"), -4);
  EXPECT_EQ(s.get("controlCar"), 2);
  EXPECT_EQ(s.skippedLines(), 5);
}

TEST(SettingsStore, KeysTheGameDoesNotKnowAreKeptOnSave) {
  TempDir dir;
  writeFile(dir.file("settings.txt"), "laterFeature=7\ntipCar=1\n");
  SettingsStore s(dir.path());
  s.set("tipCar", 4);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(readFile(dir.file("settings.txt")), "laterFeature=7\ntipCar=4\n");
}

TEST(SettingsStore, AStaleTemporaryFileIsRemovedAndNeverRead) {
  TempDir dir;
  writeFile(dir.file("settings.txt"), "tipCar=2\n");
  writeFile(dir.file("settings.txt.tmp"), "tipCar=");
  SettingsStore s(dir.path());
  EXPECT_EQ(s.get("tipCar"), 2);
  EXPECT_FALSE(std::filesystem::exists(dir.file("settings.txt.tmp")));
}

TEST(SettingsStore, NothingIsWrittenUntilSomethingChanges) {
  TempDir dir;
  SettingsStore s(dir.path());
  EXPECT_FALSE(s.dirty());
  EXPECT_TRUE(s.flush());
  EXPECT_FALSE(std::filesystem::exists(dir.file("settings.txt")));
  s.set("a", 1);
  EXPECT_TRUE(s.dirty());
  s.flush();
  EXPECT_FALSE(s.dirty());
  s.set("a", 1);  // the same value again
  EXPECT_FALSE(s.dirty());
}

TEST(SettingsStore, MissingFolderIsCreated) {
  TempDir dir;
  const std::string nested = dir.path() + "/one/two";
  SettingsStore s(nested);
  s.set("x", 5);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(SettingsStore(nested).get("x"), 5);
}

TEST(SettingsStore, AnUnwritableFolderGivesOneMessageAndKeepsTheValues) {
  // A path through a plain file cannot be written even by root.
  TempDir dir;
  writeFile(dir.file("blocker"), "not a folder");
  std::vector<std::string> messages;
  SettingsStore s(dir.file("blocker") + "/inside", [&](const std::string& m) { messages.push_back(m); });
  s.set("tipCar", 2);
  EXPECT_FALSE(s.flush());
  s.set("tipCar", 3);
  EXPECT_FALSE(s.flush());
  EXPECT_FALSE(s.flush());
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("blocker/inside/settings.txt"), std::string::npos) << messages[0];
  EXPECT_NE(messages[0].find("kept for this session"), std::string::npos);
  EXPECT_EQ(s.get("tipCar"), 3);
}

TEST(SettingsStore, MemoryOnlyStoreNeverTouchesTheDisk) {
  SettingsStore s("");
  s.set("a", 1);
  EXPECT_TRUE(s.flush());
  EXPECT_EQ(s.get("a"), 1);
  EXPECT_TRUE(s.filePath().empty());
}

// A child process saves alternately two versions of a large settings file and
// is killed at a random moment; the file left behind must be one of the two,
// whole.
TEST(SettingsStore, ASaveKilledAtARandomMomentLeavesTheOldOrTheNewFile) {
  TempDir dir;
  auto version = [](int v) {
    std::string text;
    for (int k = 0; k < 400; ++k) text += "key" + std::to_string(k) + "=" + std::to_string(v * 1000 + k) + "\n";
    return text;
  };
  {
    SettingsStore s(dir.path());
    for (int k = 0; k < 400; ++k) s.set("key" + std::to_string(k), 1000 + k);
    ASSERT_TRUE(s.flush());
  }
  std::mt19937 rng(12345);
  for (int round = 0; round < 12; ++round) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      SettingsStore s(dir.path());
      for (int v = 2;; v = v == 2 ? 1 : 2) {
        for (int k = 0; k < 400; ++k) s.set("key" + std::to_string(k), v * 1000 + k);
        s.flush();
      }
    }
    usleep(1000 + rng() % 20000);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    const std::string text = readFile(dir.file("settings.txt"));
    EXPECT_TRUE(text == version(1) || text == version(2)) << "round " << round << ": torn file of "
                                                          << text.size() << " bytes";
  }
}

}  // namespace
}  // namespace vk
