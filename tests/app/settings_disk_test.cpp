// The real game on a data folder that cannot take a save: a full disk and a
// read-only folder. It plays on, keeps the changes in memory, says so once,
// and the file already stored is left as it was, to be read again.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/state_dump.h"
#include "support/private_mounts.h"
#include "support/run_program.h"
#include "support/screen_regions.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

using app::Json;
using test::TempDir;
namespace regions = test::regions;

const char* const kStored =
    "recordDistance1=0\nrecordDistance2=4500\nrecordDistance3=0\nrecordDistance4=0\ntipCar=3\ncvetCar=1\n"
    "controlCar=1\nsoundOn=1\nmusicOn=0\nocenka=0\nlaterFeature=7\n";

// Eight changes to the settings in the menu, each of which the game tries to
// save, then a run started and driven.
std::string changesThenARun() {
  std::string s;
  s += test::scriptTap(5, regions::kColour[1]);   // cvetCar 2
  s += test::scriptTap(10, regions::kTypeOn);     // tipCar 4
  s += test::scriptTap(15, regions::kSound);      // soundOn 0
  s += test::scriptTap(20, regions::kColour[2]);  // cvetCar 3
  s += test::scriptTap(25, regions::kMusic);      // musicOn 1
  s += test::scriptTap(30, regions::kTypeOn);     // tipCar 1
  s += test::scriptTap(35, regions::kColour[3]);  // cvetCar 4
  s += test::scriptTap(40, regions::kMode[1]);    // controlCar 2
  s += "45 dump\n";
  s += test::scriptTap(50, regions::kStart);
  s += "400 dump\n";
  return s;
}

// What the game did on that folder, and what it left there.
struct Outcome {
  test::ProgramResult played;  // the script above
  std::string fileAfter;
  std::vector<std::string> folderAfter;
  test::ProgramResult again;  // a start on the same folder afterwards
};

// Plays the script on the data folder, then starts the game once more on
// it; the results go to files in `io`, so that this runs in a child too.
int playTwice(const std::string& data, const TempDir& io) {
  test::writeFile(io.file("script.txt"), changesThenARun());
  const test::ProgramResult played = test::runGame(
      {"--headless", "--seed", "5", "--data-dir", data, "--script", io.file("script.txt")}, 120);
  std::string listing;
  for (const auto& e : std::filesystem::directory_iterator(data)) listing += e.path().filename().string() + "\n";
  const std::string after = test::readFile(data + "/settings.txt");
  const test::ProgramResult again = test::runGame({"--headless", "--frames", "1", "--data-dir", data}, 60);
  const std::pair<const char*, std::string> results[] = {
      {"status", std::to_string(played.status)}, {"out", played.out}, {"err", played.err},
      {"after", after}, {"listing", listing}, {"again.status", std::to_string(again.status)},
      {"again.out", again.out}, {"again.err", again.err}};
  for (const auto& [name, text] : results) test::writeFile(io.file(name), text);
  return 0;
}

Outcome outcomeIn(const TempDir& io) {
  Outcome o;
  o.played = {std::stoi(test::readFile(io.file("status"))), test::readFile(io.file("out")),
              test::readFile(io.file("err"))};
  o.fileAfter = test::readFile(io.file("after"));
  std::istringstream listing(test::readFile(io.file("listing")));
  for (std::string name; std::getline(listing, name);) o.folderAfter.push_back(name);
  std::sort(o.folderAfter.begin(), o.folderAfter.end());
  o.again = {std::stoi(test::readFile(io.file("again.status"))), test::readFile(io.file("again.out")),
             test::readFile(io.file("again.err"))};
  return o;
}

size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

std::vector<Json> dumps(const std::string& out) {
  std::vector<Json> all;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) all.push_back(Json::parse(line));
  return all;
}

// The game played the whole script with the changes in memory, said once
// that they are not saved and why, and left the stored file and the folder
// as they were; a new start reads the stored values.
void expectPlaysOnAndKeepsTheFile(const Outcome& o, const std::string& data, const std::string& says,
                                  const std::vector<std::string>& folder) {
  ASSERT_EQ(o.played.status, 0) << o.played.err;
  EXPECT_EQ(occurrences(o.played.err, "settings: "), 1u) << o.played.err;
  EXPECT_NE(o.played.err.find("settings: cannot save to " + data + "/settings.txt: " + says +
                              "); settings are kept for this session only"),
            std::string::npos)
      << o.played.err;

  const std::vector<Json> d = dumps(o.played.out);
  ASSERT_EQ(d.size(), 2u) << o.played.out;
  const Json& menu = d[0];
  const Json want = {{"recordDistance1", 0}, {"recordDistance2", 4500}, {"recordDistance3", 0},
                     {"recordDistance4", 0}, {"tipCar", 1},             {"cvetCar", 4},
                     {"controlCar", 2},      {"soundOn", 0},            {"musicOn", 1},
                     {"ocenka", 0},          {"laterFeature", 7}};
  for (const auto& [key, value] : want.items()) {
    EXPECT_EQ(menu["store"][key], value) << "kept in memory: " << key;
    if (key != "laterFeature") {
      EXPECT_EQ(menu["shared"]["BasicModule." + key], value) << key;
    }
  }
  // It plays on: the run started and is going.
  const Json& run = d[1];
  EXPECT_EQ(run["frame"], 400);
  EXPECT_EQ(run["shared"]["BasicModule.faza_Game"], 2);
  EXPECT_GT(run["shared"]["BasicModule.proDistance"].get<int>(), 0);
  EXPECT_EQ(run["shared"]["BasicModule.cvetCar"], 4);

  EXPECT_EQ(o.fileAfter, kStored);
  EXPECT_EQ(o.folderAfter, folder);

  ASSERT_EQ(o.again.status, 0) << o.again.err;
  EXPECT_EQ(occurrences(o.again.err, "settings: "), 0u) << "nothing to save: " << o.again.err;
  const std::vector<Json> a = dumps(o.again.out);
  ASSERT_EQ(a.size(), 1u);
  std::string read;
  for (const auto& [key, value] : a[0]["store"].items()) read += key + "=" + std::to_string(value.get<int>()) + "\n";
  EXPECT_EQ(read, kStored) << "the stored values, read again";
}

// A tmpfs of 64 KiB, mounted over the data folder in a private mount
// namespace and filled to the last byte, under a file the game stored
// before.
TEST(SettingsOnDisk, AFullDiskKeepsTheChangesInMemoryWithOneMessageAndTheStoredFile) {
  TempDir data, io;
  std::string why;
  const int status = test::inPrivateMounts(
      [&](const test::Refuse& refuse) {
        if (mount("tmpfs", data.path().c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0)
          refuse("mounting a 64 KiB tmpfs");
        test::writeFile(data.file("settings.txt"), kStored);
        const int filler = open(data.file("filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string block(4096, 'x');
        size_t written = 0;
        while (filler >= 0 && written < (1u << 20)) {
          const ssize_t n = write(filler, block.data(), block.size());
          if (n <= 0) break;
          written += static_cast<size_t>(n);
        }
        if (filler >= 0) close(filler);
        // Full: not one more byte goes in.
        const int probe = open(data.file("probe").c_str(), O_WRONLY | O_CREAT, 0644);
        const bool full = probe >= 0 && write(probe, "x", 1) < 0 && errno == ENOSPC;
        if (probe >= 0) close(probe);
        unlink(data.file("probe").c_str());
        if (!full) return 3;
        return playTwice(data.path(), io);
      },
      why);
  if (status == test::kNoPrivateMounts)
    GTEST_SKIP() << "a full disk needs a tmpfs of 64 KiB in a private mount namespace, which takes root or "
                    "CAP_SYS_ADMIN: "
                 << why;
  ASSERT_NE(status, 3) << "the tmpfs did not fill up";
  ASSERT_EQ(status, 0);
  expectPlaysOnAndKeepsTheFile(outcomeIn(io), data.path(), "write failed (No space left on device",
                               {"filler", "settings.txt"});
}

// Read-only by a read-only mount in a private mount namespace; without one,
// by the folder's mode, which binds all but root.
TEST(SettingsOnDisk, AReadOnlyFolderKeepsTheChangesInMemoryWithOneMessageAndTheStoredFile) {
  TempDir data, io;
  std::string why;
  const int status = test::inPrivateMounts(
      [&](const test::Refuse& refuse) {
        if (mount("tmpfs", data.path().c_str(), "tmpfs", 0, "size=64k,mode=0755") != 0) refuse("mounting a tmpfs");
        test::writeFile(data.file("settings.txt"), kStored);
        if (mount("tmpfs", data.path().c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k,mode=0755") != 0)
          refuse("mounting it again read-only");
        return playTwice(data.path(), io);
      },
      why);
  std::string says = "cannot create a temporary file (Read-only file system";
  if (status == test::kNoPrivateMounts) {
    if (geteuid() == 0)
      GTEST_SKIP() << "root writes through a folder's mode, and a read-only mount takes CAP_SYS_ADMIN: " << why;
    test::writeFile(data.file("settings.txt"), kStored);
    ASSERT_EQ(chmod(data.path().c_str(), 0555), 0);
    ASSERT_EQ(playTwice(data.path(), io), 0);
    ASSERT_EQ(chmod(data.path().c_str(), 0755), 0);
    says = "cannot create a temporary file (Permission denied";
  } else {
    ASSERT_EQ(status, 0);
  }
  expectPlaysOnAndKeepsTheFile(outcomeIn(io), data.path(), says, {"settings.txt"});
}

}  // namespace
}  // namespace vk
