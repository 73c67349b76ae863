// The real game killed while it saves, hundreds of times: the settings file
// it leaves is always one the game wrote whole, the old one or a new one.
// Two games saving into one folder at once: a reader never finds the file
// missing, empty or cut short.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <cstring>
#include <iostream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "app/state_dump.h"
#include "support/run_program.h"
#include "support/screen_regions.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

using app::Json;
using test::regions::kColour;
using test::regions::kTypeOn;
using test::TempDir;

// What a player's folder holds before each round: every key the game saves,
// a record, and a key of a later version of the game.
const char* const kInitial =
    "recordDistance1=0\nrecordDistance2=4500\nrecordDistance3=0\nrecordDistance4=0\ntipCar=3\ncvetCar=1\n"
    "controlCar=1\nsoundOn=1\nmusicOn=0\nocenka=0\nlaterFeature=7\n";

// A change to the settings in every frame, so the game saves in every frame:
// the colour buttons in turn on even frames, the next car type on odd ones.
// The settings go round in eight frames.
std::string changeEveryFrame(long frames) {
  std::string script;
  for (long f = 0; f < frames; ++f)
    script += f % 2 == 0 ? test::scriptTap(f, kColour[static_cast<size_t>((f / 2 + 1) % 4)]) : test::scriptTap(f, kTypeOn);
  return script;
}

std::vector<std::string> keysOf(const std::string& file) {
  std::vector<std::string> keys;
  std::istringstream in(file);
  for (std::string line; std::getline(in, line);) keys.push_back(line.substr(0, line.find('=')));
  return keys;
}

// A store as the game writes it: its keys in the file's order.
std::string fileOf(const Json& store, const std::vector<std::string>& order) {
  std::string text;
  for (const std::string& key : order) text += key + "=" + std::to_string(store.at(key).get<int>()) + "\n";
  return text;
}

// Every file the game writes from kInitial with that script: the store after
// each of the first frames, dumped by an uninterrupted run, as text.
std::set<std::string> versions() {
  TempDir data, io;
  test::writeFile(data.file("settings.txt"), kInitial);
  const long frames = 40;  // five rounds of the settings
  std::string script = changeEveryFrame(frames);
  for (long f = 0; f < frames; ++f) script += std::to_string(f) + " dump\n";
  test::writeFile(io.file("run.txt"), script);
  const test::ProgramResult r =
      test::runGame({"--headless", "--seed", "3", "--data-dir", data.path(), "--script", io.file("run.txt")}, 60);
  EXPECT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> order = keysOf(kInitial);
  std::set<std::string> all = {kInitial};
  std::string last;
  std::istringstream out(r.out);
  for (std::string line; std::getline(out, line);) {
    const Json store = Json::parse(line).at("store");
    EXPECT_EQ(store.size(), order.size()) << line;
    last = fileOf(store, order);
    all.insert(last);
  }
  // What the dumps show is what the game wrote.
  EXPECT_EQ(test::readFile(data.file("settings.txt")), last);
  return all;
}

// The temporary files of a save in the folder (settings.txt.*.tmp).
int temporariesIn(const std::string& folder) {
  int n = 0;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    n += name.size() > 17 && name.rfind("settings.txt.", 0) == 0 && name.compare(name.size() - 4, 4, ".tmp") == 0;
  }
  return n;
}

// Whether `text` is a whole file of kInitial's keys, in its order.
bool wholeFile(const std::string& text) {
  const std::vector<std::string> order = keysOf(kInitial);
  if (text.empty() || text.back() != '\n') return false;
  std::istringstream in(text);
  size_t k = 0;
  for (std::string line; std::getline(in, line); ++k) {
    const size_t eq = line.find('=');
    if (k >= order.size() || eq == std::string::npos || line.substr(0, eq) != order[k] || eq + 1 == line.size() ||
        line.find_first_not_of("0123456789", eq + 1) != std::string::npos)
      return false;
  }
  return k == order.size();
}

// Which file stands at the path, and when it was last written: changes with
// every save, whether it replaces the file or writes into it.
std::string stamp(const std::string& path) {
  struct stat st {};
  if (stat(path.c_str(), &st) != 0) return {};
  return std::to_string(st.st_ino) + " " + std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

TEST(KilledSave, TheGameKilledWhileItSavesLeavesTheOldFileOrANewOneWhole) {
  const std::set<std::string> whole = versions();
  // The colour and the type go round in eight frames, back to the first file.
  ASSERT_GE(whole.size(), 8u) << "the taps did not change the settings";

  TempDir data, io;
  test::writeFile(io.file("run.txt"), changeEveryFrame(1000));
  const std::vector<std::string> args = {"--headless", "--seed", "3", "--data-dir", data.path(),
                                         "--script", io.file("run.txt")};
  const std::string file = data.file("settings.txt");
  std::mt19937 rng(2024);
  constexpr int kRounds = 300;
  int killed = 0, inSave = 0, doneFirst = 0, torn = 0, reloaded = 0;
  for (int round = 0; round < kRounds; ++round) {
    // The same start every round, with what a kill in the round before
    // left of a save in flight.
    test::writeFile(file, kInitial);
    const std::string first = stamp(file);
    const pid_t game = test::startGame(args, io.file("err"));
    ASSERT_GT(game, 0);
    const auto started = std::chrono::steady_clock::now();
    int status = 0;
    bool ended = false;  // by itself, before the kill
    if (round % 4 == 0) {
      // Anywhere in the first moments: the start, the stale temporary file's
      // removal, the first saves.
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 60000));
    } else {
      // Once the saves run, a frame or a few later.
      while (stamp(file) == first && !ended && std::chrono::steady_clock::now() - started < std::chrono::seconds(20)) {
        std::this_thread::sleep_for(std::chrono::microseconds(100));
        ended = waitpid(game, &status, WNOHANG) == game;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(rng() % 3000));
    }
    if (!ended) {
      kill(game, SIGKILL);
      ASSERT_EQ(waitpid(game, &status, 0), game);
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
      ++killed;
    } else {
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
          << "round " << round << ": status " << status << ": " << test::readFile(io.file("err"));
      ++doneFirst;  // it played the whole script before the kill came
    }
    inSave += temporariesIn(data.path()) > 0;

    const std::string left = test::readFile(file);
    if (!whole.count(left)) {
      if (torn++ == 0) ADD_FAILURE() << "round " << round << " left a file the game never wrote whole:\n" << left;
      continue;
    }
    // Now and then the game starts again from what the kill left: it reads
    // that file, every key of it, and clears away the temporary file.
    if (round % 25 == 0) {
      const test::ProgramResult r = test::runGame({"--headless", "--frames", "1", "--data-dir", data.path()}, 60);
      ASSERT_EQ(r.status, 0) << r.err;
      EXPECT_EQ(fileOf(Json::parse(r.out)["store"], keysOf(kInitial)), left) << "round " << round;
      EXPECT_EQ(temporariesIn(data.path()), 0) << "round " << round;
      ++reloaded;
    }
  }
  std::cout << "[ killed saves ] " << kRounds << " rounds: " << killed << " killed, " << inSave
            << " of them in a save (its temporary file left), " << doneFirst << " finished first; " << torn
            << " torn files; " << reloaded << " starts from what a kill left" << std::endl;
  EXPECT_EQ(torn, 0);
  EXPECT_GE(killed, kRounds * 9 / 10);
  // The kills came while the game was saving, not only between saves.
  EXPECT_GE(inSave, 1);
}

// A record raised and saved in every frame: recordDistance<mine> to 3 times
// the frame, recordDistance<yours> to the frame, recordDistance<only> to 2
// times it.
std::string raiseRecordsEveryFrame(long frames, int mine, int yours, int only) {
  std::string script;
  for (long f = 0; f < frames; ++f) {
    const std::string at = std::to_string(f) + " set BasicModule.recordDistance";
    script += at + std::to_string(mine) + " " + std::to_string(3 * f) + "\n" + at + std::to_string(yours) + " " +
              std::to_string(f) + "\n" + at + std::to_string(only) + " " + std::to_string(2 * f) + "\n" +
              std::to_string(f) + " set BasicModule.saveDan true\n";
  }
  return script;
}

// Two games on one data folder raising records and saving them in every
// frame, each its own two faster than the other: at the end the file holds
// every record either reached, and a reader in a loop never sees one go down.
TEST(SharedFolder, TwoGamesSavingRecordsInEveryFrameKeepEveryRecordEitherReached) {
  TempDir data, io;
  const std::string file = data.file("settings.txt");
  test::writeFile(file, kInitial);
  constexpr long kFrames = 3000;
  test::writeFile(io.file("a.txt"), raiseRecordsEveryFrame(kFrames, 1, 2, 3));
  test::writeFile(io.file("b.txt"), raiseRecordsEveryFrame(kFrames, 2, 1, 4));
  const auto args = [&](const std::string& script) {
    return std::vector<std::string>{"--headless", "--seed", "3", "--data-dir", data.path(), "--script", io.file(script)};
  };
  const pid_t first = test::startGame(args("a.txt"), io.file("err1"));
  const pid_t second = test::startGame(args("b.txt"), io.file("err2"));
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  const char* const records[] = {"recordDistance1", "recordDistance2", "recordDistance3", "recordDistance4"};
  std::map<std::string, long> highest;
  int reads = 0, down = 0, running = 2, status1 = -1, status2 = -1;
  std::string downExample;
  const auto started = std::chrono::steady_clock::now();
  while (running > 0 && std::chrono::steady_clock::now() - started < std::chrono::seconds(120)) {
    const std::string text = test::readFile(file);
    ++reads;
    for (const char* key : records) {
      const size_t at = text.find(std::string(key) + "=");
      if (at == std::string::npos) continue;
      const long value = std::stol(text.substr(at + std::strlen(key) + 1));
      if (value < highest[key] && down++ == 0)
        downExample = std::string(key) + " " + std::to_string(value) + " after " + std::to_string(highest[key]);
      highest[key] = std::max(highest[key], value);
    }
    if (status1 < 0 && waitpid(first, &status1, WNOHANG) == first) --running;
    if (status2 < 0 && waitpid(second, &status2, WNOHANG) == second) --running;
  }
  for (auto [game, status] : {std::pair{first, &status1}, std::pair{second, &status2}})
    if (*status < 0) {
      kill(game, SIGKILL);
      waitpid(game, status, 0);
    }
  std::cout << "[ shared records ] " << reads << " reads while two games saved, " << down << " saw a record go down"
            << std::endl;
  EXPECT_TRUE(WIFEXITED(status1) && WEXITSTATUS(status1) == 0) << status1;
  EXPECT_TRUE(WIFEXITED(status2) && WEXITSTATUS(status2) == 0) << status2;
  EXPECT_EQ(test::readFile(io.file("err1")), "");
  EXPECT_EQ(test::readFile(io.file("err2")), "");
  EXPECT_EQ(down, 0) << "for example " << downExample;
  const long last = kFrames - 1;
  const std::string left = test::readFile(file);
  EXPECT_EQ(left, "recordDistance1=" + std::to_string(3 * last) + "\nrecordDistance2=" + std::to_string(3 * last) +
                      "\nrecordDistance3=" + std::to_string(2 * last) + "\nrecordDistance4=" + std::to_string(2 * last) +
                      "\ntipCar=3\ncvetCar=1\ncontrolCar=1\nsoundOn=1\nmusicOn=0\nocenka=0\nlaterFeature=7\n");
  EXPECT_EQ(temporariesIn(data.path()), 0);
}

// Two games on one data folder, both saving in every frame, and a reader in
// a loop all the while: every read finds a whole file, neither game fails a
// save, and the file left is the one of the last save.
TEST(SharedFolder, TwoGamesSavingInEveryFrameNeverLeaveTheFileMissingEmptyOrShort) {
  TempDir data, io;
  const std::string file = data.file("settings.txt");
  test::writeFile(file, kInitial);
  test::writeFile(io.file("run.txt"), changeEveryFrame(4000) + "3999 dump\n");
  const std::vector<std::string> args = {"--headless", "--seed", "3", "--data-dir", data.path(),
                                         "--script", io.file("run.txt")};
  const pid_t first = test::startGame(args, io.file("err1"));
  const pid_t second = test::startGame(args, io.file("err2"));
  ASSERT_GT(first, 0);
  ASSERT_GT(second, 0);
  int reads = 0, bad = 0, running = 2, status1 = -1, status2 = -1;
  std::string badExample;
  const auto started = std::chrono::steady_clock::now();
  while (running > 0 && std::chrono::steady_clock::now() - started < std::chrono::seconds(120)) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    ++reads;
    if (!in || !wholeFile(text.str())) {
      if (bad++ == 0) badExample = in ? text.str() : std::string("(missing)");
    }
    if (status1 < 0 && waitpid(first, &status1, WNOHANG) == first) --running;
    if (status2 < 0 && waitpid(second, &status2, WNOHANG) == second) --running;
  }
  for (auto [game, status] : {std::pair{first, &status1}, std::pair{second, &status2}})
    if (*status < 0) {
      kill(game, SIGKILL);
      waitpid(game, status, 0);
    }
  std::cout << "[ shared folder ] " << reads << " reads while two games saved, " << bad << " not whole" << std::endl;
  EXPECT_TRUE(WIFEXITED(status1) && WEXITSTATUS(status1) == 0) << status1;
  EXPECT_TRUE(WIFEXITED(status2) && WEXITSTATUS(status2) == 0) << status2;
  EXPECT_EQ(bad, 0) << "for example:\n" << badExample;
  EXPECT_GE(reads, 100);
  EXPECT_EQ(test::readFile(io.file("err1")), "");
  EXPECT_EQ(test::readFile(io.file("err2")), "");
  EXPECT_TRUE(wholeFile(test::readFile(file)));
  EXPECT_EQ(temporariesIn(data.path()), 0);
}

}  // namespace
}  // namespace vk
