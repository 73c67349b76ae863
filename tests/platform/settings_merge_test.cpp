// What a save makes of the settings another game stored since this one read
// them: on the desktop a second game on the data folder, in the browser a
// second tab. Each case runs on the folder's file and on a text shared as
// localStorage is.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/settings_store.h"
#include "support/shared_text.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

using test::readFile;
using test::TempDir;
using test::writeFile;

using test::SharedText;

// Where the other game stores: the folder's file, or the shared text.
struct Place {
  const char* name;
  bool folder;
};

struct Case {
  const char* what;
  std::string start;  // stored when this game starts
  // One step a line: "set KEY VALUE" (the game's value), "other TEXT" (what
  // the other game stores, \n in it for the line ends), "save", "reload"
  // (the storage event), "adopt KEY", "shows KEY VALUE", "dirty 0|1".
  std::vector<std::string> steps;
  std::string stored;  // at the end
};

std::string unescaped(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size() && s[i + 1] == 'n') {
      out += '\n';
      ++i;
    } else {
      out += s[i];
    }
  }
  return out;
}

void play(const Case& c, const Place& place) {
  const std::string where = std::string(c.what) + " (" + place.name + ")";
  TempDir dir;
  auto shared = std::make_shared<std::string>(c.start);
  auto store = [&](const std::string& text) {
    if (place.folder) writeFile(dir.file("settings.txt"), text);
    else *shared = text;
  };
  auto stored = [&] { return place.folder ? readFile(dir.file("settings.txt")) : *shared; };
  store(c.start);
  std::vector<std::string> messages;
  const auto warn = [&](const std::string& m) { messages.push_back(m); };
  SettingsStore s = place.folder ? SettingsStore(dir.path(), warn) : SettingsStore(std::make_unique<SharedText>(shared), warn);
  for (const char* record : {"recordDistance1", "recordDistance2"}) s.keepLarger(record);
  for (const std::string& step : c.steps) {
    std::istringstream in(step);
    std::string verb, key;
    int value = 0;
    in >> verb;
    if (verb == "set") {
      in >> key >> value;
      s.set(key, value);
    } else if (verb == "other") {
      store(unescaped(step.substr(6)));
    } else if (verb == "save") {
      ASSERT_TRUE(s.flush()) << where;
    } else if (verb == "reload") {
      s.reload();
    } else if (verb == "adopt") {
      in >> key;
      s.adopt(key);
    } else if (verb == "shows") {
      in >> key >> value;
      EXPECT_EQ(s.get(key, -1), value) << where << ": " << key;
    } else if (verb == "dirty") {
      in >> value;
      EXPECT_EQ(s.dirty(), value == 1) << where << ": after " << step;
    } else {
      FAIL() << "no such step: " << step;
    }
  }
  EXPECT_EQ(stored(), c.stored) << where;
  EXPECT_TRUE(messages.empty()) << where << ": " << messages[0];
}

TEST(SettingsMerge, ASaveKeepsWhatAnotherGameStoredMeanwhile) {
  const Case cases[] = {
      {"another game's record survives this game's colour",
       "recordDistance1=0\ncvetCar=1\n",
       {"set recordDistance1 0", "set cvetCar 3", "other recordDistance1=3000\\ncvetCar=1\\n", "save"},
       "recordDistance1=3000\ncvetCar=3\n"},
      {"this game's larger record wins over a smaller stored one, the other's music stays",
       "recordDistance1=100\nmusicOn=0\n",
       {"set recordDistance1 500", "other recordDistance1=300\\nmusicOn=1\\n", "save"},
       "recordDistance1=500\nmusicOn=1\n"},
      {"a stale copy's smaller record is raised back to the one this game read",
       "recordDistance1=3000\nsoundOn=1\ncvetCar=1\n",
       {"set soundOn 0", "other recordDistance1=0\\nsoundOn=1\\ncvetCar=2\\n", "save"},
       "recordDistance1=3000\nsoundOn=0\ncvetCar=2\n"},
      {"a setting both changed: this save's change is the last; one only the other changed is the other's",
       "cvetCar=1\ntipCar=1\n",
       {"set cvetCar 2", "other cvetCar=4\\ntipCar=3\\n", "save"},
       "cvetCar=2\ntipCar=3\n"},
      {"setting the value the game holds is no change, over two saves",
       "cvetCar=1\nrecordDistance1=0\n",
       {"other cvetCar=4\\nrecordDistance1=0\\n", "set cvetCar 1", "set recordDistance1 900", "save",
        "shows cvetCar 4", "set cvetCar 1", "set recordDistance1 950", "save"},
       "cvetCar=4\nrecordDistance1=950\n"},
      {"keys the game does not know are kept, one the other game added too",
       "laterFeature=7\ntipCar=1\n",
       {"set tipCar 2", "other laterFeature=7\\ntipCar=1\\nnewerFeature=3\\n", "save"},
       "laterFeature=7\ntipCar=2\nnewerFeature=3\n"},
      {"a key the other side removed keeps this game's value",
       "tipCar=2\ncvetCar=1\nrecordDistance2=10\n",
       {"set cvetCar 3", "other cvetCar=1\\nrecordDistance2=700\\n", "save"},
       "tipCar=2\ncvetCar=3\nrecordDistance2=700\n"},
      {"a damaged stored file: what parses is merged, a damaged key keeps this game's value",
       "recordDistance1=100\ncvetCar=1\nrecordDistance2=50\n",
       {"set recordDistance2 500",
        "other recordDistance1=9000\\ncvetCar=\x01\x02\\n\xff\xfegarbage\\nrecordDistance2=12", "save"},
       "recordDistance1=9000\ncvetCar=1\nrecordDistance2=500\n"},
  };
  for (const Place& place : {Place{"folder", true}, Place{"shared text", false}})
    for (const Case& c : cases) play(c, place);
}

// The storage event: another tab's save comes in without one of this tab's.
TEST(SettingsMerge, AReloadTakesInAnotherTabsSaveAndAnswersASmallerRecord) {
  const Case cases[] = {
      {"another tab's record comes in, with nothing to write back",
       "recordDistance1=0\ncvetCar=1\n",
       {"other recordDistance1=3000\\ncvetCar=2\\n", "reload", "shows recordDistance1 3000", "shows cvetCar 2",
        "dirty 0"},
       "recordDistance1=3000\ncvetCar=2\n"},
      {"a tab that stored a smaller record is answered with the larger",
       "recordDistance1=3000\n",
       {"other recordDistance1=0\\n", "reload", "shows recordDistance1 3000", "dirty 1", "save"},
       "recordDistance1=3000\n"},
      {"a change not written yet stays over a reload",
       "cvetCar=1\n",
       {"set cvetCar 3", "other cvetCar=2\\n", "reload", "shows cvetCar 3", "save"},
       "cvetCar=3\n"},
      {"a value taken into play is the game's own: setting it again is no change",
       "cvetCar=1\n",
       {"other cvetCar=4\\n", "reload", "adopt cvetCar", "other cvetCar=2\\n", "set cvetCar 4", "set x 1", "save"},
       "cvetCar=2\nx=1\n"},
      {"not taken into play: the game's old value set again is no change either",
       "cvetCar=1\n",
       {"other cvetCar=4\\n", "reload", "other cvetCar=2\\n", "set cvetCar 1", "set x 1", "save"},
       "cvetCar=2\nx=1\n"},
  };
  for (const Place& place : {Place{"folder", true}, Place{"shared text", false}})
    for (const Case& c : cases) play(c, place);
}

// Two stores on one folder take turns: each of many saves from both keeps
// every record either has reached.
TEST(SettingsMerge, TwoStoresSavingInTurnKeepEveryRecord) {
  TempDir dir;
  SettingsStore a(dir.path()), b(dir.path());
  a.keepLarger("recordDistance1");
  b.keepLarger("recordDistance1");
  for (int round = 1; round <= 50; ++round) {
    a.set("recordDistance1", round * 2);  // a reaches the even ones
    a.set("cvetCar", round % 4 + 1);
    ASSERT_TRUE(a.flush());
    b.set("recordDistance1", round);      // b lags behind
    ASSERT_TRUE(b.flush());
    ASSERT_EQ(SettingsStore(dir.path()).get("recordDistance1"), round * 2) << "round " << round;
    ASSERT_EQ(SettingsStore(dir.path()).get("cvetCar"), round % 4 + 1) << "b did not change the colour";
  }
}

}  // namespace
}  // namespace vk
