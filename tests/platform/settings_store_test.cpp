#include "platform/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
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

// What a start clears away: only temporary files of ours that nobody is
// writing, a dead process's or one left for minutes; another game's save
// under way and files that are not ours stay.
TEST(SettingsStore, AStartRemovesOnlyStaleTemporaryFilesOfOurs) {
  // A process that has ended, so its id names no writer.
  const pid_t ended = fork();
  if (ended == 0) _exit(0);
  ASSERT_GT(ended, 0);
  waitpid(ended, nullptr, 0);
  const std::string running = std::to_string(getpid()), gone = std::to_string(ended);
  struct Case {
    std::string name;
    int ageSeconds;
    bool removed;
  };
  const std::vector<Case> cases = {
      {"settings.txt.tmp", 0, true},                      // an older game's fixed name
      {"settings.txt." + gone + ".a1b2c3.tmp", 0, true},  // its writer is gone
      {"settings.txt." + running + ".a1b2c3.tmp", 0, false},  // a save under way
      {"settings.txt." + running + ".d4e5f6.tmp", 3600, true},  // left for an hour
      {"settings.txt.bak", 3600, false},
      {"notes.tmp", 3600, false},
      {"settings.txt." + gone + ".tmp.keep", 3600, false},
  };
  TempDir dir;
  writeFile(dir.file("settings.txt"), "tipCar=2\n");
  for (const Case& c : cases) {
    writeFile(dir.file(c.name), "tipCar=");
    const auto then = std::filesystem::file_time_type::clock::now() - std::chrono::seconds(c.ageSeconds);
    std::filesystem::last_write_time(dir.file(c.name), then);
  }
  SettingsStore s(dir.path());
  EXPECT_EQ(s.get("tipCar"), 2);
  for (const Case& c : cases) EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), !c.removed) << c.name;
}

// A save writes a file of its own: whatever stands at another writer's
// temporary name (a link planted there, a file another game is writing) is
// left as it is, and the save still replaces settings.txt whole.
TEST(SettingsStore, ASaveNeverWritesThroughAnotherWritersTemporaryName) {
  TempDir dir, outside;
  writeFile(outside.file("target"), "untouched");
  SettingsStore s(dir.path());
  // Planted after the start, which clears away what it finds.
  std::filesystem::create_symlink(outside.file("target"), dir.file("settings.txt.tmp"));
  writeFile(dir.file("settings.txt." + std::to_string(getpid()) + ".000000.tmp"), "another=1\n");
  s.set("tipCar", 4);
  ASSERT_TRUE(s.flush());
  EXPECT_EQ(readFile(dir.file("settings.txt")), "tipCar=4\n");
  EXPECT_EQ(readFile(outside.file("target")), "untouched");
  EXPECT_EQ(readFile(dir.file("settings.txt." + std::to_string(getpid()) + ".000000.tmp")), "another=1\n");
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

using Entries = std::vector<std::pair<std::string, int>>;

TEST(SettingsStore, OddLineEndsAndAByteOrderMarkLoseNoKey) {
  struct Case {
    const char* what;
    std::string text;
    Entries entries;
    int skipped;
  };
  const Case cases[] = {
      {"a byte-order mark", "\xEF\xBB\xBFtipCar=3\ncvetCar=2\n", {{"tipCar", 3}, {"cvetCar", 2}}, 0},
      {"CR line ends", "tipCar=3\rcvetCar=2\rsoundOn=0", {{"tipCar", 3}, {"cvetCar", 2}, {"soundOn", 0}}, 0},
      {"CR LF line ends after a mark", "\xEF\xBB\xBFtipCar=3\r\ncvetCar=2\r\n", {{"tipCar", 3}, {"cvetCar", 2}}, 0},
      {"all three line ends", "a=1\nb=2\r\nc=3\rd=4\n\re=5", {{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}}, 0},
      {"a mark not at the start", "a=1\n\xEF\xBB\xBF" "b=2\n", {{"a", 1}, {"\xEF\xBB\xBF" "b", 2}}, 0},
      {"a key again: the last line wins, in the first one's place",
       "a=1\r\nb=2\r\nbad\r\na=3\r\n", {{"a", 3}, {"b", 2}}, 1},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeFile(dir.file("settings.txt"), c.text);
    std::vector<std::string> messages;
    SettingsStore s(dir.path(), [&](const std::string& m) { messages.push_back(m); });
    EXPECT_EQ(s.entries(), c.entries) << c.what;
    EXPECT_EQ(s.skippedLines(), c.skipped) << c.what;
    // A line that does not parse is named; line ends and marks are not.
    EXPECT_EQ(messages.size(), c.skipped ? 1u : 0u) << c.what << ": " << (messages.empty() ? "" : messages[0]);
    for (const auto& [key, value] : c.entries) EXPECT_EQ(s.get(key, -99), value) << c.what << ": " << key;
  }
}

// The text as the browser's localStorage hands it over: whole, NUL bytes
// and all.
struct StoredText : SettingsStorage {
  std::string text;
  Outcome read(std::string& out, std::string&) override {
    out = text;
    return Outcome::Done;
  }
  Outcome replace(const std::string& saved, std::string&) override {
    text = saved;
    return Outcome::Done;
  }
  std::string where() const override { return "localStorage vurmakline.settings"; }
};

// The stored text is read whole, in a file and in the browser's storage
// alike: a NUL byte is one more line that does not parse, and the keys after
// it are kept and saved again as they were. The lines dropped are named in
// one message: the first, quoted (at most 60 bytes, control bytes escaped),
// and how many more.
TEST(SettingsStore, TheStoredTextIsReadWholeAndTheLinesDroppedAreNamedOnce) {
  struct Case {
    const char* what;
    std::string text;
    Entries entries;
    std::string says;  // after "settings: WHERE: "; empty: no message
  };
  using namespace std::string_literals;
  const std::string longLine = "k" + std::string(70, 'x');
  const Case cases[] = {
      {"a NUL in a value", "tipCar=2\ncvetCar=3\0\nsoundOn=0\nmusicOn=1\n"s,
       {{"tipCar", 2}, {"soundOn", 0}, {"musicOn", 1}},
       "line 2 'cvetCar=3\\x00' is not key=integer and is dropped"},
      {"a NUL in the first key", "a\0b=1\nc=2\n"s, {{"c", 2}},
       "line 1 'a\\x00b=1' is not key=integer and is dropped"},
      {"a NUL alone on a line", "x=1\n\0\ny=2\n"s, {{"x", 1}, {"y", 2}},
       "line 2 '\\x00' is not key=integer and is dropped"},
      {"three lines dropped", "garbage\nx=1\n=5\ny=z\n", {{"x", 1}},
       "line 1 'garbage' is not key=integer, nor are 2 more; they are dropped"},
      {"two lines dropped", "x=1\n# a note\ny=\n", {{"x", 1}}, "line 2 '# a note' is not key=integer, nor is 1 more; both are dropped"},
      {"CR LF ends one line", "a=1\r\nb=2\r\n\r\nbad\r\nc=3", {{"a", 1}, {"b", 2}, {"c", 3}},
       "line 4 'bad' is not key=integer and is dropped"},
      {"a control byte", "a=1\n\x1b[31m red\n", {{"a", 1}}, "line 2 '\\x1b[31m red' is not key=integer and is dropped"},
      {"a long line", longLine + "\nb=1\n", {{"b", 1}},
       "line 1 'k" + std::string(59, 'x') + "...' is not key=integer and is dropped"},
      {"blank lines are no lines dropped", "a=1\n   \n\t\r\nb=2\n", {{"a", 1}, {"b", 2}}, ""},
  };
  for (const Case& c : cases) {
    for (const bool inBrowser : {false, true}) {
      TempDir dir;
      std::unique_ptr<SettingsStorage> storage;
      StoredText* browserText = nullptr;
      if (inBrowser) {
        auto text = std::make_unique<StoredText>();
        text->text = c.text;
        browserText = text.get();
        storage = std::move(text);
      } else {
        writeFile(dir.file("settings.txt"), c.text);
        storage = std::make_unique<FolderStorage>(dir.path());
      }
      const std::string where = inBrowser ? "localStorage vurmakline.settings" : dir.file("settings.txt");
      const std::string what = std::string(c.what) + (inBrowser ? " (browser)" : " (file)");
      std::vector<std::string> messages;
      SettingsStore s(std::move(storage), [&](const std::string& m) { messages.push_back(m); });
      EXPECT_EQ(s.entries(), c.entries) << what;
      if (!c.says.empty()) {
        ASSERT_EQ(messages.size(), 1u) << what;
        EXPECT_EQ(messages[0], "settings: " + where + ": " + c.says) << what;
      } else {
        EXPECT_TRUE(messages.empty()) << what << ": " << messages[0];
      }
      // A save keeps every key read, with its value, and leaves out the
      // lines dropped.
      s.set("probe", 7);
      ASSERT_TRUE(s.flush()) << what;
      std::string expected;
      for (const auto& [key, value] : c.entries) expected += key + "=" + std::to_string(value) + "\n";
      expected += "probe=7\n";
      EXPECT_EQ(inBrowser ? browserText->text : readFile(dir.file("settings.txt")), expected) << what;
    }
  }
}

// A key that starts with a byte-order mark (it stood on a later line) keeps
// it through a save, also when it comes first in the file: the reader passes
// over a mark only at the very start. Without that, the key came back
// renamed, and its value could overwrite the key of that name.
TEST(SettingsStore, AKeyThatStartsWithAMarkKeepsItThroughASave) {
  const std::string mark = "\xEF\xBB\xBF";
  struct Case {
    const char* what;
    std::string text;
    Entries entries;
  };
  const Case cases[] = {
      {"first after a line that does not parse", "bad line\n" + mark + "On=99\nOn=3\n", {{mark + "On", 99}, {"On", 3}}},
      {"first after an empty value", "tipCar=\n" + mark + "b=2\n", {{mark + "b", 2}}},
      {"second", "a=1\n" + mark + "b=2\n", {{"a", 1}, {mark + "b", 2}}},
  };
  for (const Case& c : cases) {
    TempDir dir;
    writeFile(dir.file("settings.txt"), c.text);
    SettingsStore s(dir.path());
    ASSERT_EQ(s.entries(), c.entries) << c.what;
    s.set("tipCar", 4);
    ASSERT_TRUE(s.flush()) << c.what;
    Entries saved = c.entries;
    saved.emplace_back("tipCar", 4);
    ASSERT_EQ(s.entries(), saved) << c.what;
    std::vector<std::string> messages;
    SettingsStore again(dir.path(), [&](const std::string& m) { messages.push_back(m); });
    EXPECT_EQ(again.entries(), saved) << c.what;
    EXPECT_EQ(again.skippedLines(), 0) << c.what;
    EXPECT_TRUE(messages.empty()) << c.what;
  }
}

TEST(SettingsStore, ManyKeysKeepTheirOrderAndTheirLastValue) {
  TempDir dir;
  constexpr int kKeys = 20000;
  std::string text;
  for (int k = 0; k < kKeys; ++k) text += "key" + std::to_string(k) + "=" + std::to_string(k) + "\n";
  for (int k = 0; k < kKeys; k += 7) text += "key" + std::to_string(k) + "=-" + std::to_string(k) + "\n";
  writeFile(dir.file("settings.txt"), text);
  SettingsStore s(dir.path());
  ASSERT_EQ(s.entries().size(), static_cast<size_t>(kKeys));
  for (int k = 0; k < kKeys; ++k) {
    const std::string key = "key" + std::to_string(k);
    const int want = k % 7 == 0 ? -k : k;
    ASSERT_EQ(s.entries()[static_cast<size_t>(k)], std::make_pair(key, want));
    ASSERT_EQ(s.get(key, 1), want) << key;
  }
  // A key set later goes last; one set again stays where it is.
  s.set("added", 1);
  s.set("key5", 55);
  s.set("added", 2);
  EXPECT_EQ(s.entries().back(), std::make_pair(std::string("added"), 2));
  EXPECT_EQ(s.entries()[5], std::make_pair(std::string("key5"), 55));
  EXPECT_EQ(s.entries().size(), static_cast<size_t>(kKeys) + 1);
  EXPECT_FALSE(s.has("key20000"));
}

// The bound cuts a line in two: that line is not read, or "cut=123456789"
// would come back as "cut=12".
TEST(SettingsStore, AFileOverOneMebibyteIsReadUpToTheBoundWithOneMessage) {
  TempDir dir;
  const size_t bound = SettingsStore::kMaxFileBytes;
  std::string text = "tipCar=3\n";
  int filler = 0;
  while (text.size() < bound - 20) text += "k" + std::to_string(filler++) + "=1\n";
  // Padded so that the next line starts 5 bytes before the bound.
  const size_t pad = bound - 5 - text.size();
  text += "pad=" + std::string(pad - 6, '0') + "1\n";
  ASSERT_EQ(text.size(), bound - 5);
  text += "cut=123456789\ncvetCar=2\n";
  writeFile(dir.file("settings.txt"), text);
  std::vector<std::string> messages;
  SettingsStore s(dir.path(), [&](const std::string& m) { messages.push_back(m); });
  EXPECT_EQ(s.get("tipCar"), 3);
  EXPECT_EQ(s.get("k" + std::to_string(filler - 1)), 1);
  EXPECT_EQ(s.get("pad"), 1) << "the last whole line before the bound";
  EXPECT_FALSE(s.has("cut"));
  EXPECT_FALSE(s.has("cvetCar"));
  EXPECT_EQ(s.entries().size(), static_cast<size_t>(filler) + 2);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "settings: " + dir.file("settings.txt") +
                             " is larger than 1 MiB; the keys after its first 1 MiB are not read");
  // What was read is saved: the file is whole and under the bound again.
  s.set("tipCar", 4);
  ASSERT_TRUE(s.flush());
  const std::string saved = readFile(dir.file("settings.txt"));
  EXPECT_EQ(saved.rfind("tipCar=4\nk0=1\n", 0), 0u);
  EXPECT_LE(saved.size(), bound);
  EXPECT_EQ(messages.size(), 1u);
}

// A folder that cannot be read says so, once, rather than only that it
// cannot be saved, and the file in it is not replaced. Root reads through
// mode 000, so as root the store runs in a child that has dropped to the
// unprivileged "nobody" (uid and gid 65534) first.
TEST(SettingsStore, AFolderThatCannotBeReadSaysSoOnceAndIsNotWritten) {
  TempDir dir;
  ASSERT_EQ(chmod(dir.path().c_str(), 0755), 0);  // nobody may pass through
  const std::string data = dir.file("data");
  ASSERT_EQ(mkdir(data.c_str(), 0755), 0);
  writeFile(data + "/settings.txt", "tipCar=3\n");
  ASSERT_EQ(chmod(data.c_str(), 0), 0);

  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeEnds[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    std::string said;
    SettingsStore s(data, [&](const std::string& m) { said += m + "\n"; });
    s.set("tipCar", 4);
    const bool saved = s.flush();
    said += "tipCar " + std::to_string(s.get("tipCar")) + (saved ? " saved" : " kept") + "\n";
    const bool written = write(pipeEnds[1], said.data(), said.size()) == static_cast<ssize_t>(said.size());
    _exit(written ? 0 : 4);
  }
  close(pipeEnds[1]);
  std::string said;
  char buffer[512];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, static_cast<size_t>(n));
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  EXPECT_EQ(said, "settings: cannot read " + data + "/settings.txt (Permission denied); settings are kept " +
                      "for this session only\ntipCar 4 kept\n");
  ASSERT_EQ(chmod(data.c_str(), 0755), 0);
  EXPECT_EQ(readFile(data + "/settings.txt"), "tipCar=3\n");
  EXPECT_FALSE(std::filesystem::exists(data + "/settings.txt.tmp"));
}

// What takes the file's place while the game runs is not replaced either.
TEST(SettingsStore, ASaveDoesNotReplaceAFifoThatAppearedAfterTheStart) {
  TempDir dir;
  std::vector<std::string> messages;
  SettingsStore s(dir.path(), [&](const std::string& m) { messages.push_back(m); });
  ASSERT_EQ(mkfifo(dir.file("settings.txt").c_str(), 0644), 0);
  s.set("tipCar", 2);
  EXPECT_FALSE(s.flush());
  s.set("tipCar", 3);
  EXPECT_FALSE(s.flush());
  struct stat st {};
  ASSERT_EQ(lstat(dir.file("settings.txt").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(s.get("tipCar"), 3);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0], "settings: cannot save to " + dir.file("settings.txt") +
                             ": it is not a regular file; settings are kept for this session only");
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
