#include "app/kept_sessions.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

#include "app/recording.h"
#include "platform/settings_store.h"
#include "support/temp_dir.h"

namespace vk::app {
namespace {

TEST(KeptSessions, TheLastSessionAndEachRecordRaisedStandBesideTheSettings) {
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(keepSession(dir.path(), "first\n", {2}, error)) << error;
  ASSERT_TRUE(keepSession(dir.path(), "second\n", {4}, error)) << error;
  EXPECT_EQ(test::readFile(dir.file(kLastSessionFile)), "second\n");
  EXPECT_EQ(test::readFile(dir.file("record-car-2.script")), "first\n") << "its record still stands";
  EXPECT_EQ(test::readFile(dir.file("record-car-4.script")), "second\n");
  const auto contents = test::folderContents(dir.path());
  EXPECT_EQ(contents.size(), 3u) << "no temporary file is left";
}

TEST(KeptSessions, AWriteThatFailsOrIsPastTheBoundLeavesTheOldFile) {
  test::TempDir dir;
  std::string error;
  ASSERT_TRUE(keepSession(dir.path(), "old\n", {1}, error)) << error;

  EXPECT_FALSE(keepSession(dir.path(), std::string(kMaxRecordingBytes + 1, 'x'), {1}, error));
  EXPECT_NE(error.find("past its bound"), std::string::npos) << error;

  // A disk that takes no more than 1000 bytes of a file (even for root).
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1000, 1000};
    setrlimit(RLIMIT_FSIZE, &limit);
    std::string why;
    _exit(keepSession(dir.path(), std::string(5000, 'n'), {1}, why) ? 0 : 3);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3) << "the write was to fail";
  EXPECT_EQ(test::readFile(dir.file(kLastSessionFile)), "old\n");
  EXPECT_EQ(test::readFile(dir.file("record-car-1.script")), "old\n");
  EXPECT_EQ(test::folderContents(dir.path()).size(), 2u) << "no temporary file is left";
}

TEST(KeptSessions, ARecordCountsAsRaisedWhenTheStoreHoldsMoreThanTheSessionStartedWith) {
  struct Case {
    std::vector<std::pair<std::string, int>> start;
    std::string stored;
    std::vector<int> raised;
  };
  const Case cases[] = {
      {{}, "", {}},
      {{}, "recordDistance3=10\n", {3}},
      {{{"recordDistance3", 10}}, "recordDistance3=10\n", {}},
      {{{"recordDistance1", 5}, {"recordDistance4", 100}}, "recordDistance1=6\nrecordDistance4=100\n", {1}},
      {{{"recordDistance2", -50}}, "recordDistance2=0\n", {}},  // a record below 0 loads as 0
      {{{"recordDistance2", -50}}, "recordDistance2=1\n", {2}},
  };
  for (const Case& c : cases) {
    SettingsStore store(std::make_unique<TextStorage>(c.stored), [](const std::string&) {});
    EXPECT_EQ(recordsRaised(c.start, store), c.raised) << c.stored;
  }
}

}  // namespace
}  // namespace vk::app
