#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "core/field_table.h"
#include "support/dump_lines.h"
#include "support/run_program.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::dumpLines;

using app::Json;
using test::ProgramResult;
using test::runGame;
using test::TempDir;

ProgramResult runScript(const std::string& script, std::vector<std::string> extra = {},
                        int killAfterSeconds = 0) {
  TempDir dir;
  test::writeFile(dir.file("run.txt"), script);
  std::vector<std::string> args = {"--headless", "--seed", "1", "--lang", "English", "--network", "off",
                                   "--script", dir.file("run.txt")};
  args.insert(args.end(), extra.begin(), extra.end());
  return runGame(args, killAfterSeconds);
}

// A data folder as a player's would be, with a temporary file left over by
// an interrupted save: a run stopped by bad input touches neither.
struct PlayerData {
  TempDir dir;
  std::map<std::string, std::string> before;
  PlayerData() {
    test::writeFile(dir.file("settings.txt"), "tipCar=3\nrecordDistance2=4500\n");
    test::writeFile(dir.file("settings.txt.tmp"), "left over");
    before = test::folderContents(dir.path());
  }
  bool unchanged() const { return test::folderContents(dir.path()) == before; }
};

// Whether a message holds a byte that a terminal would act on: a C0 control
// other than the line end, DEL, or a C1 control (C2 80 ... C2 9F in UTF-8).
bool holdsControlBytes(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    if ((b < 0x20 && b != '\n') || b == 0x7f) return true;
    if (b == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f) return true;
  }
  return false;
}

// How often `part` occurs in `text`.
size_t occurrences(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(HeadlessProgram, TheDumpHoldsEverySharedFieldByItsOwnerAndName) {
  ProgramResult r = runScript("0 dump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Json> d = dumpLines(r.out);
  ASSERT_EQ(d.size(), 1u);
  const Json& shared = d[0]["shared"];
  std::vector<std::string> expected = {
      "BasicModule.Lanquage", "BasicModule.Internet", "BasicModule.faza_Game", "BasicModule.timeStart",
      "BasicModule.chuvUpr", "BasicModule.proDistance", "BasicModule.isprCar", "BasicModule.speedCar",
      "BasicModule.ugolPovorota", "BasicModule.carX", "BasicModule.opros_Stop", "BasicModule.flagExitGame",
      "BasicModule.otschetFullBaner", "BasicModule.recordDistance1", "BasicModule.recordDistance2",
      "BasicModule.recordDistance3", "BasicModule.recordDistance4", "BasicModule.tipCar", "BasicModule.cvetCar",
      "BasicModule.controlCar", "BasicModule.soundOn", "BasicModule.musicOn", "BasicModule.ocenka",
      "BasicModule.saveDan", "BasicModule.loadDan", "BasicModule.zadInternet", "Vzriv.frame_Vzriv",
      "Smok1.sost_Object_New", "Doroga.Element_D1", "Doroga.Element_D2", "Doroga.Element_D1Y",
      "Doroga.Element_D2Y", "Perehod.newGenerate", "Perehod.PerehodY", "Perehod.sost_Object_New",
      "Pesok.newGenerate", "Pesok.sost_Object_New", "ExitGame.sost_Object_New", "Ocenka.sost_Object_New",
      "BuferCJ.BannerLoad", "BuferCJ.BannerDel", "BuferCJ.BannerOn", "BuferCJ.BannerOff",
      "BuferCJ.BannerZagr", "BuferCJ.FullBannerLoad", "BuferCJ.FullBannerOn", "BuferCJ.FullBannerZagr"};
  for (const char* stem : {"speedCar", "bazSpCar", "ugolCar", "xCar", "yCar", "tipCar", "cvetCar", "brakeCar"})
    for (int g = 1; g <= 4; ++g)
      for (int n = 1; n <= 3; ++n)
        expected.push_back("BasicModule." + std::string(stem) + "_" + std::to_string(g) + "_" + std::to_string(n));
  for (int i = 1; i <= 5; ++i) {
    expected.push_back("Chel" + std::to_string(i) + ".inicChel");
    expected.push_back("Chel" + std::to_string(i) + ".sost_Object_New");
    expected.push_back("ChelT" + std::to_string(i) + ".sost_Object_New");
  }
  for (const std::string& name : expected) EXPECT_TRUE(shared.contains(name)) << name;
  EXPECT_EQ(shared["BasicModule.Lanquage"], "English");
  EXPECT_EQ(shared["BasicModule.faza_Game"], 1);
  EXPECT_FLOAT_EQ(shared["BasicModule.speedCar_2_3"].get<float>(), 230.0f);
  EXPECT_EQ(d[0]["frame"], 0);
  // The store holds the ten settings with their defaults.
  EXPECT_EQ(d[0]["store"]["tipCar"], 1);
  EXPECT_EQ(d[0]["store"]["soundOn"], 1);
  EXPECT_EQ(d[0]["store"].size(), 10u);
}

TEST(HeadlessProgram, TheDumpHoldsEveryDeclaredFieldInOrderWithItsStartingValue) {
  ProgramResult r = runScript("0 dump\n", {"--dt", "0.03125"});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Json> d = dumpLines(r.out);
  ASSERT_EQ(d.size(), 1u);
  const Json& shared = d[0]["shared"];

  // What the start and the first frame of the menu set.
  const std::map<std::string, Json> setByTheFirstFrame = {
      {"BasicModule.Lanquage", "English"},   // --lang
      {"BasicModule.tipCar", 1},             // the settings' defaults
      {"BasicModule.cvetCar", 1},
      {"BasicModule.controlCar", 1},
      {"BasicModule.soundOn", 1},
      {"BasicModule.zadInternet", 0.03125f},  // one frame since the last poll
  };
  game::SharedState start{};
  std::vector<std::string> declared, dumped;
  for (const game::FieldRef& f : game::fieldTable(start)) {
    declared.push_back(f.name);
    auto set = setByTheFirstFrame.find(f.name);
    const Json want = set != setByTheFirstFrame.end() ? set->second : std::visit([](auto* p) { return Json(*p); }, f.value);
    ASSERT_TRUE(shared.contains(f.name)) << f.name;
    // A traffic car's sensor may see the car ahead of it at their places in
    // the first physics step already, in the menu too.
    if (f.name.rfind("BasicModule.brakeCar_", 0) == 0) {
      EXPECT_TRUE(shared[f.name].is_boolean()) << f.name;
      continue;
    }
    EXPECT_EQ(shared[f.name], want) << f.name;
    EXPECT_EQ(shared[f.name].is_number_float(), want.is_number_float()) << f.name;
  }
  for (const auto& [name, value] : shared.items()) dumped.push_back(name);
  EXPECT_EQ(dumped, declared);
  for (const auto& [name, value] : setByTheFirstFrame) EXPECT_EQ(shared.count(name), 1u) << name;

  // Outside scripts read these by name.
  struct Known {
    const char* name;
    Json start;
  };
  const Known known[] = {
      {"BasicModule.faza_Game", 1},          {"BasicModule.speedCar_2_3", 230.0f},
      {"BasicModule.brakeCar_4_3", false},   {"Chel4.ChelY", 0.0f},
      {"ChelT5.sost_Object_New", false},     {"Vzriv.frame_Vzriv", 0},
      {"Doroga.Element_D2Y", 800.0f},        {"Perehod.PerehodY", 0.0f},
      {"BokObjects.Car_B1X", -300.0f},       {"BuferCJ.FullBannerZagr", false},
  };
  for (const Known& k : known) {
    ASSERT_TRUE(shared.contains(k.name)) << k.name;
    EXPECT_EQ(shared[k.name], k.start) << k.name;
  }
}

TEST(HeadlessProgram, ASetThatCannotApplyIsBadInputNamingItsLine) {
  for (const char* line : {"3 set BasicModule.noSuch 1", "3 set Vzriv.frame_Vzriv 2147483648",
                           "3 set BasicModule.speedCar nan", "3 set BasicModule.saveDan yes"}) {
    ProgramResult r = runScript(std::string("0 dump\n") + line + "\n");
    EXPECT_EQ(r.status, 2) << line;
    EXPECT_NE(r.err.find("line 2"), std::string::npos) << line << " -> " << r.err;
    EXPECT_TRUE(r.out.empty()) << line;
  }
}

TEST(HeadlessProgram, InputAndSetReachTheGameAndDumpsComeAfterTheirFrame) {
  ProgramResult r = runScript(
      "0 dump\n"
      "2 key back down\n"
      "2 dump\n"
      "3 set BasicModule.flagExitGame false\n"
      "3 key back up\n"
      "3 dump\n"
      "4 set BasicModule.recordDistance2 1500\n"
      "4 set BasicModule.Lanquage Ukrainian\n"
      "4 dump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Json> d = dumpLines(r.out);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_FALSE(d[0]["shared"]["BasicModule.flagExitGame"].get<bool>());
  EXPECT_TRUE(d[1]["shared"]["BasicModule.flagExitGame"].get<bool>());
  EXPECT_EQ(d[1]["frame"], 2);
  EXPECT_FALSE(d[2]["shared"]["BasicModule.flagExitGame"].get<bool>());
  EXPECT_EQ(d[3]["shared"]["BasicModule.recordDistance2"], 1500);
  EXPECT_EQ(d[3]["shared"]["BasicModule.Lanquage"], "Ukrainian");
}

// Key and pad lines reach the game as the program's input: Enter starts a
// run, the stick steers once the countdown is over, the pad's Start pauses it.
TEST(HeadlessProgram, KeyAndPadLinesPlayTheGame) {
  ProgramResult r = runScript(
      "0 set BasicModule.controlCar 2\n"
      "1 key enter down\n"
      "2 key enter up\n"
      "2 dump\n"
      "200 pad axis leftx -0.9\n"
      "230 dump\n"
      "231 pad axis leftx 0\n"
      "231 pad button start down\n"
      "232 pad button start up\n"
      "232 dump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Json> d = dumpLines(r.out);
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0]["shared"]["BasicModule.faza_Game"], 2);
  EXPECT_GT(d[1]["shared"]["BasicModule.ugolPovorota"].get<float>(), 5.0f);
  EXPECT_TRUE(d[2]["shared"]["BasicModule.opros_Stop"].get<bool>());
}

TEST(HeadlessProgram, EachDumpReportsTheEventsSinceTheLastOne) {
  const std::string tapThePrivacyStrip = "pointer down 240 16\n";
  ProgramResult r = runScript("1 " + tapThePrivacyStrip + "1 pointer up\n1 dump\n1 dump\n" +  //
                              "3 " + tapThePrivacyStrip + "3 pointer up\n4 dump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Json> d = dumpLines(r.out);
  ASSERT_EQ(d.size(), 3u);
  const Json tap = Json::array(
      {{{"type", "open"}, {"address", "https://brimwoldep.example/ostavik/PrivacyPolicy.txt"}},
       {{"type", "sound"}, {"source", "Meny"}, {"clip", "clickSound"}, {"action", "oneshot"}, {"volume", 1.0f}}});
  EXPECT_EQ(d[0]["events"], tap);
  EXPECT_EQ(d[1]["events"], Json::array()) << "nothing happened since the first dump";
  EXPECT_EQ(d[2]["events"], tap) << "the second tap, and only it";
}

TEST(HeadlessProgram, TheSameSeedGivesTheSameRun) {
  const std::string script = "30 dump\n";
  ProgramResult a = runScript(script, {"--shuffle-order"});
  ProgramResult b = runScript(script, {"--shuffle-order"});
  ASSERT_EQ(a.status, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
}

TEST(HeadlessProgram, WithoutAScriptItRunsTheFramesAndDumpsOnce) {
  TempDir data;
  ProgramResult r = runGame({"--headless", "--frames", "12", "--data-dir", data.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Json> d = dumpLines(r.out);
  ASSERT_EQ(d.size(), 1u);
  EXPECT_EQ(d[0]["frame"], 11);
  EXPECT_NE(test::readFile(data.file("settings.txt")).find("tipCar=1"), std::string::npos);
}

TEST(HeadlessProgram, ABadScriptLineStopsBeforeAnyFrameAndChangesNothingOnDisk) {
  TempDir data;
  test::writeFile(data.file("settings.txt"), "tipCar=3\n");
  test::writeFile(data.file("settings.txt.tmp"), "left over");
  ProgramResult r = runScript("0 dump\n5 pointer sideways\n", {"--data-dir", data.path()});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("line 2"), std::string::npos) << r.err;
  EXPECT_TRUE(r.out.empty());
  EXPECT_EQ(test::readFile(data.file("settings.txt")), "tipCar=3\n");
  EXPECT_EQ(test::readFile(data.file("settings.txt.tmp")), "left over");
}

// A run wrecked in its countdown, scripted through the program: its
// end-of-run screen with the rating prompt (the network is first asked at
// 5 s), the prompt's button, then the tap that stores the record.
TEST(HeadlessProgram, AWreckedRunEndsWithTheStorePageOpenedAndTheRecordOnDisk) {
  TempDir data;
  ProgramResult r = runScript(
      "0 set BasicModule.ocenka 5\n0 network on\n"
      "1 pointer down 240 88\n1 pointer up\n"
      "5 set BasicModule.isprCar 0\n"
      "320 set BasicModule.proDistance 1500\n"
      "321 dump\n"
      "322 pointer down 240 200\n322 pointer up\n"
      "323 dump\n"
      "330 pointer down 240 600\n330 pointer up\n"
      "331 dump\n",
      {"--data-dir", data.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Json> d = dumpLines(r.out);
  ASSERT_EQ(d.size(), 3u);

  EXPECT_EQ(d[0]["labels"]["EndGame"]["text"],
            "WELL FOR A START\nYOU RODE 100 METERS\nREGULAR TRAINING WILL\nHELP IMPROVE THE RESULT\n \n"
            "TAP TO CONTINUE");
  EXPECT_TRUE(d[0]["labels"]["EndGame"]["shown"].get<bool>());
  EXPECT_TRUE(d[0]["images"]["Ocenka"]["shown"].get<bool>());
  EXPECT_EQ(d[0]["images"]["Ocenka"]["picture"], "OcenkaEng");
  EXPECT_TRUE(d[0]["objects"]["EndStar"]["shown"].get<bool>());
  EXPECT_EQ(d[0]["objects"]["EndStar"]["sprite"], "Star0");
  int booms = 0;
  for (const Json& e : d[0]["events"]) booms += e["type"] == "sound" && e["clip"] == "Vzriv";
  EXPECT_EQ(booms, 1);

  int opened = 0;
  for (const Json& e : d[1]["events"])
    if (e["type"] == "open") {
      ++opened;
      EXPECT_EQ(e["address"], "https://play.google.com/store/apps/details?id=com.brimwoldep.vurmakline");
    }
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(d[1]["store"]["ocenka"], 10);
  EXPECT_FALSE(d[1]["images"]["Ocenka"]["shown"].get<bool>());
  EXPECT_EQ(d[1]["shared"]["BasicModule.faza_Game"], 2) << "the button lies below the end-of-run tap";

  EXPECT_EQ(d[2]["shared"]["BasicModule.faza_Game"], 1);
  EXPECT_EQ(d[2]["shared"]["BasicModule.proDistance"], 0);
  EXPECT_NE(test::readFile(data.file("settings.txt")).find("recordDistance1=1500"), std::string::npos);
}

// The end-of-run tap raises a save request that the keeper serves in the next
// frame; a game that ends, or an interstitial that stops the frames, in the
// tap's frame still has the record and the prompt count written.
TEST(HeadlessProgram, TheLastTapsRecordIsOnDiskWhateverEndsTheGameInItsFrame) {
  struct Case {
    const char* what;
    const char* ending;  // script lines from frame 330, the tap's
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"quit in the tap's frame", "330 quit\n", {}},
      {"the frames run out in the tap's frame, as when the window is closed", "", {"--frames", "331"}},
      {"a demo interstitial shown after the tap", "340 dump\n345 quit\n", {"--demo-ads"}},
  };
  for (const Case& c : cases) {
    TempDir data;
    std::vector<std::string> options = {"--data-dir", data.path()};
    options.insert(options.end(), c.options.begin(), c.options.end());
    ProgramResult r = runScript(std::string("0 set BasicModule.otschetFullBaner 1\n"
                                            "1 pointer down 240 88\n1 pointer up\n"
                                            "5 set BasicModule.isprCar 0\n"
                                            "320 set BasicModule.proDistance 1500\n"
                                            "330 pointer down 240 600\n330 pointer up\n") +
                                    c.ending,
                                options);
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
    const std::string saved = test::readFile(data.file("settings.txt"));
    EXPECT_NE(saved.find("recordDistance1=1500"), std::string::npos) << c.what << ":\n" << saved;
    EXPECT_NE(saved.find("ocenka=1"), std::string::npos) << c.what << ":\n" << saved;
    if (c.options == std::vector<std::string>{"--demo-ads"}) {
      const std::vector<Json> d = dumpLines(r.out);
      ASSERT_EQ(d.size(), 1u) << c.what;
      EXPECT_EQ(d[0]["shared"]["BasicModule.saveDan"], false) << "served behind the interstitial";
      EXPECT_EQ(d[0]["store"]["recordDistance1"], 1500) << c.what;
      int shown = 0;
      for (const Json& e : d[0]["events"]) shown += e["type"] == "ads" && e["call"] == "show" && e["code"] == 3;
      EXPECT_EQ(shown, 1) << "the interstitial stands in front of the game";
    }
  }
}

// The end-of-run screen that shows a new record stores it whenever the game
// may close there (hidden, or closed, before the tap), as the tap would: the
// next start shows it. Coming back and tapping stores what the tap alone does.
TEST(HeadlessProgram, TheEndScreensNewRecordIsOnDiskWhenTheGameIsLeftWithoutTheTap) {
  const std::string toTheEnd =
      "1 pointer down 240 88\n1 pointer up\n5 set BasicModule.isprCar 0\n320 set BasicModule.proDistance 1500\n";
  const std::string tapAndLook = "330 pointer down 240 600\n330 pointer up\n340 dump\n";
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> options;
    bool tapped;
  };
  const Case cases[] = {
      {"hidden on the end screen and closed there", toTheEnd + "325 focus lost\n326 dump\n", {}, false},
      {"closed on the end screen (the frames run out)", toTheEnd + "325 dump\n", {"--frames", "326"}, false},
      {"hidden, back and tapped", toTheEnd + "325 focus lost\n326 dump\n327 focus back\n" + tapAndLook, {}, true},
      {"tapped without leaving", toTheEnd + "325 dump\n" + tapAndLook, {}, true},
  };
  Json tappedStore;
  for (const Case& c : cases) {
    TempDir data;
    test::writeFile(data.file("settings.txt"), "recordDistance1=750\ntipCar=1\nocenka=0\n");
    std::vector<std::string> options = {"--data-dir", data.path()};
    options.insert(options.end(), c.options.begin(), c.options.end());
    ProgramResult r = runScript(c.script, options);
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
    const std::vector<Json> d = dumpLines(r.out);
    ASSERT_EQ(d.size(), c.tapped ? 2u : 1u) << c.what;
    // The end screen as it was: the record it rates against is the old one.
    EXPECT_EQ(d[0]["shared"]["BasicModule.recordDistance1"], 750) << c.what;
    EXPECT_NE(d[0]["labels"]["EndGame"]["text"].get<std::string>().find("THIS IS A NEW RECORD"), std::string::npos)
        << c.what;
    const std::string saved = test::readFile(data.file("settings.txt"));
    EXPECT_EQ(saved, "recordDistance1=1500\ntipCar=1\nocenka=1\nrecordDistance2=0\nrecordDistance3=0\n"
                     "recordDistance4=0\ncvetCar=1\ncontrolCar=1\nsoundOn=1\nmusicOn=0\n")
        << c.what;
    if (c.tapped) {
      EXPECT_EQ(d[1]["shared"]["BasicModule.faza_Game"], 1) << c.what;
      EXPECT_EQ(d[1]["shared"]["BasicModule.recordDistance1"], 1500) << c.what;
      if (tappedStore.is_null()) tappedStore = d[1]["store"];
      EXPECT_EQ(d[1]["store"], tappedStore) << c.what;
    }
    const ProgramResult again = runGame({"--headless", "--frames", "2", "--lang", "English", "--data-dir", data.path()});
    ASSERT_EQ(again.status, 0) << c.what << ": " << again.err;
    EXPECT_EQ(Json::parse(again.out)["labels"]["TextRekord"]["text"], "BEST RESULT 100 METERS") << c.what;
  }
}

// A run left for another app comes back paused, the countdown too; the menu
// and the end-of-run screen come back as they were. No frame runs away.
TEST(HeadlessProgram, ARunLeftInTheBackgroundComesBackWithTheStopDialogOpen) {
  struct Case {
    const char* what;
    const char* before;  // script lines before frame 200
    bool opens;
    int phase;
  };
  const Case cases[] = {
      {"driving", "1 pointer down 240 88\n1 pointer up\n", true, 2},
      {"in the countdown", "1 pointer down 240 88\n1 pointer up\n150 set BasicModule.timeStart 2\n", true, 2},
      {"in the menu", "", false, 1},
      {"wrecked", "1 pointer down 240 88\n1 pointer up\n5 set BasicModule.isprCar 0\n", false, 2},
  };
  for (const Case& c : cases) {
    ProgramResult r = runScript(std::string(c.before) +
                                "200 dump\n201 focus lost\n260 dump\n300 focus back\n300 dump\n301 dump\n");
    ASSERT_EQ(r.status, 0) << c.what << ": " << r.err;
    const std::vector<Json> d = dumpLines(r.out);
    ASSERT_EQ(d.size(), 4u) << c.what;
    EXPECT_EQ(d[1]["shared"]["BasicModule.proDistance"], d[0]["shared"]["BasicModule.proDistance"])
        << c.what << ": nothing ran while away";
    EXPECT_EQ(d[1]["shared"]["BasicModule.timeStart"], d[0]["shared"]["BasicModule.timeStart"]) << c.what;
    EXPECT_EQ(d[1]["shared"]["BasicModule.opros_Stop"], false) << c.what;
    EXPECT_EQ(d[2]["shared"]["BasicModule.opros_Stop"], c.opens) << c.what;
    EXPECT_EQ(d[3]["shared"]["BasicModule.opros_Stop"], c.opens) << c.what;
    EXPECT_EQ(d[3]["shared"]["BasicModule.flagExitGame"], false) << c.what << ": no quit dialog";
    EXPECT_EQ(d[3]["shared"]["BasicModule.faza_Game"], c.phase) << c.what;
    if (c.opens) {
      EXPECT_TRUE(d[3]["labels"]["StopGame"]["shown"].get<bool>()) << c.what;
      EXPECT_EQ(d[3]["shared"]["BasicModule.proDistance"], d[2]["shared"]["BasicModule.proDistance"]) << c.what;
    }
  }
}

TEST(HeadlessProgram, AShotWithoutAScreenshotFolderIsBadInput) {
  ProgramResult r = runScript("3 shot menu\n");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--screenshot-dir"), std::string::npos) << r.err;
}

TEST(HeadlessProgram, AMissingAssetNamesTheFileAndExitsWithOne) {
  TempDir data, assets;
  test::writeFile(data.file("settings.txt"), "tipCar=2\n");
  ProgramResult r = runGame({"--headless", "--frames", "1", "--assets", assets.path(), "--data-dir", data.path()});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(".wav"), std::string::npos) << r.err;
  EXPECT_EQ(test::readFile(data.file("settings.txt")), "tipCar=2\n");
}

// Bad option values: each is named in one message, exits with 2 and stops
// before the settings folder is touched.
TEST(HeadlessProgram, BadOptionValuesExitWithTwoNamingThemAndChangeNothingOnDisk) {
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  const Case cases[] = {
      {{"--dt", "nan"}, "--dt: expected a number of seconds from 0.0001 to 1, not 'nan'"},
      {{"--dt", "inf"}, "--dt: expected a number of seconds from 0.0001 to 1, not 'inf'"},
      {{"--dt", "-inf"}, "--dt: expected a number of seconds from 0.0001 to 1, not '-inf'"},
      {{"--frames", "nan"}, "--frames: expected a whole number of frames from 1 to 100000000, not 'nan'"},
      {{"--seed", "-1"}, "--seed: expected a whole number from 0 to 18446744073709551615, not '-1'"},
      {{"--seed", "18446744073709551616"},
       "--seed: expected a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
      {{"--seed", "99999999999999999999"},
       "--seed: expected a whole number from 0 to 18446744073709551615, not '99999999999999999999'"},
      {{"--lang", "\xff"}, "--lang: not UTF-8 text (byte 0xff at column 1)"},
      {{"--lang", "Fran\xe7" "ais"}, "--lang: not UTF-8 text (byte 0xe7 at column 5)"},
      {{"--lang", "\xc0\xaf"}, "--lang: not UTF-8 text (byte 0xc0 at column 1)"},  // an overlong '/'
      {{"--lang", "\xed\xa0\x80"}, "--lang: not UTF-8 text (byte 0xed at column 1)"},  // a surrogate
      {{"--network", "\x1b[31m"}, "--network: \\x1b[31m not in {on,off}"},
  };
  for (const Case& c : cases) {
    PlayerData data;
    std::vector<std::string> args = {"--headless", "--data-dir", data.dir.path()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const ProgramResult r = runGame(args);
    const std::string what = c.args[0] + " " + test::quoted(c.args[1]);
    EXPECT_EQ(r.status, 2) << what;
    EXPECT_NE(r.err.find(std::string("vurmakline: ") + c.says), std::string::npos) << what << " -> " << r.err;
    EXPECT_NE(r.err.find("Run 'vurmakline --help' for the options."), std::string::npos) << what;
    EXPECT_FALSE(holdsControlBytes(r.err)) << what << " -> " << r.err;
    EXPECT_TRUE(r.out.empty()) << what;
    EXPECT_TRUE(data.unchanged()) << what;
  }
}

TEST(HeadlessProgram, OptionValuesAtTheEdgeOfTheirRangeAreRead) {
  for (const char* seed : {"0", "18446744073709551615", "010"}) {
    const ProgramResult r = runGame({"--headless", "--seed", seed, "--lang", "Fran\xc3\xa7" "ais"});
    EXPECT_EQ(r.status, 0) << seed << ": " << r.err;
    const std::vector<Json> d = dumpLines(r.out);
    ASSERT_EQ(d.size(), 1u) << seed;
    EXPECT_EQ(d[0]["shared"]["BasicModule.Lanquage"], "Fran\xc3\xa7" "ais");
  }
}

// Bad script arguments: the line is named, the run exits with 2 before its
// first frame and the settings folder is left as it was.
TEST(HeadlessProgram, BadScriptArgumentsExitWithTwoNamingTheLineAndChangeNothingOnDisk) {
  struct Case {
    const char* line;
    const char* says;
  };
  const Case cases[] = {
      {"5 set BasicModule.Lanquage \xc3\x28", "line 2: not UTF-8 text (byte 0xc3 at column 28)"},
      {"5 set BasicModule.Lanquage \xff", "line 2: not UTF-8 text (byte 0xff at column 28)"},
      {"5 dump # caf\xe9", "line 2: not UTF-8 text (byte 0xe9 at column 13)"},
      {"5 pointer down 1e39 1e39", "line 2: pointer position must be two numbers"},
      {"5 pointer move 10 inf", "line 2: pointer position must be two numbers"},
      {"5 pointer down nan 10", "line 2: pointer position must be two numbers"},
      {"5 pointer down -1e309 10", "line 2: pointer position must be two numbers"},
      {"100000000 dump", "line 2: a frame number is at most 99999999, not 100000000"},
      {"9223372036854775807 dump", "line 2: a frame number is at most 99999999, not 9223372036854775807"},
      {"99999999999999999999 dump", "line 2: a frame number is at most 99999999, not 99999999999999999999"},
      {"5 jump\x1b[2J", "line 2: unknown command 'jump\\x1b[2J'"},
      {"5 set BasicModule.noSuch\x07 1", "line 2: no shared field named BasicModule.noSuch\\x07"},
      {"5 jump\xc2\x9b" "31m", "line 2: unknown command 'jump\\xc2\\x9b31m'"},  // C1's CSI
  };
  for (const Case& c : cases) {
    PlayerData data;
    // A script that ran would not stop soon: none may run.
    const ProgramResult r = runScript(std::string("0 dump\n") + c.line + "\n", {"--data-dir", data.dir.path()}, 20);
    EXPECT_EQ(r.status, 2) << c.line;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.line << " -> " << r.err;
    EXPECT_FALSE(holdsControlBytes(r.err)) << c.line << " -> " << r.err;
    EXPECT_TRUE(r.out.empty()) << c.line;
    EXPECT_TRUE(data.unchanged()) << c.line;
  }
}

// A settings file that is not a regular file counts as missing: the start
// neither hangs nor reads without end, one message says so, the run plays
// on its defaults (exit 0), and nothing is written through it.
TEST(HeadlessProgram, ASettingsFileThatIsNoRegularFileIsLeftAloneWithOneMessage) {
  struct Case {
    const char* what;
    std::function<void(const TempDir&)> make;
    const char* says;
  };
  const std::string kept = "; settings are kept for this session only";
  const Case cases[] = {
      {"a FIFO", [](const TempDir& d) { ASSERT_EQ(mkfifo(d.file("settings.txt").c_str(), 0644), 0); },
       "settings.txt is not a regular file"},
      {"a link to /dev/zero",
       [](const TempDir& d) { ASSERT_EQ(symlink("/dev/zero", d.file("settings.txt").c_str()), 0); },
       "settings.txt is a symbolic link, not a regular file"},
      {"a link to a settings file",
       [](const TempDir& d) {
         test::writeFile(d.file("mine.txt"), "tipCar=3\n");
         ASSERT_EQ(symlink("mine.txt", d.file("settings.txt").c_str()), 0);
       },
       "settings.txt is a symbolic link, not a regular file"},
      {"a link to nothing",
       [](const TempDir& d) { ASSERT_EQ(symlink("gone.txt", d.file("settings.txt").c_str()), 0); },
       "settings.txt is a symbolic link, not a regular file"},
      {"a folder",
       [](const TempDir& d) {
         ASSERT_EQ(mkdir(d.file("settings.txt").c_str(), 0755), 0);
         test::writeFile(d.file("settings.txt/tipCar"), "3");
       },
       "settings.txt is not a regular file"},
  };
  for (const Case& c : cases) {
    TempDir data;
    c.make(data);
    const auto before = test::folderContents(data.path());
    const ProgramResult r = runGame({"--headless", "--frames", "3", "--data-dir", data.path()}, 3);
    EXPECT_EQ(r.status, 0) << c.what << ": " << r.err;
    EXPECT_EQ(occurrences(r.err, "settings: "), 1u) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.says + kept), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(test::folderContents(data.path()), before) << c.what;
    const std::vector<Json> d = dumpLines(r.out);
    EXPECT_EQ(d.size(), 1u) << c.what;
    if (d.size() == 1) {
      EXPECT_EQ(d[0]["store"]["tipCar"], 1) << c.what << ": the default, the file unread";
    }
  }
}

// The game's asset folder as links to its files, one of which a test replaces.
void linkAssets(const TempDir& assets) {
  namespace fs = std::filesystem;
  const fs::path from = test::assetDir();
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(from)) {
    const fs::path to = fs::path(assets.path()) / fs::relative(e.path(), from);
    if (e.is_directory()) fs::create_directories(to);
    else fs::create_symlink(e.path(), to);
  }
}

// A script or an asset that is no regular file, or one beyond all bounds,
// stops the run at once with a message naming it: 2 for a script, 1 for an
// asset; nothing is read without end and nothing waits on a FIFO.
TEST(HeadlessProgram, ScriptsAndAssetsThatAreNoRegularFilesStopTheRunAtOnce) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* file;  // in the asset folder; empty: the script
    std::function<void(const std::string&)> make;
    int status;
    const char* says;
  };
  const auto zero = [](const std::string& at) { ASSERT_EQ(symlink("/dev/zero", at.c_str()), 0); };
  const auto fifo = [](const std::string& at) { ASSERT_EQ(mkfifo(at.c_str(), 0644), 0); };
  const auto huge = [](const std::string& at) {
    test::writeFile(at, "0 dump\n");
    fs::resize_file(at, (std::uintmax_t{64} << 20) + 1);  // sparse: no time, no room
  };
  const Case cases[] = {
      {"a script linked to /dev/zero", "", zero, 2, "is not a regular file"},
      {"a script that is a FIFO", "", fifo, 2, "is not a regular file"},
      {"a script over 64 MiB", "", huge, 2, "is larger than 64 MiB"},
      {"a picture linked to /dev/zero", "art/arrows.svg", zero, 1, "art/arrows.svg is not a regular file"},
      {"a picture that is a FIFO", "art/arrows.svg", fifo, 1, "art/arrows.svg is not a regular file"},
      {"a sound linked to /dev/zero", "sound/CarUdar.wav", zero, 1, "sound/CarUdar.wav is not a regular file"},
      {"a driving sound that is a FIFO", "sound/Car1Sound.ogg", fifo, 1, "sound/Car1Sound.ogg is not a regular file"},
      {"the font linked to /dev/zero", "fonts/DejaVuSans-Bold.ttf", zero, 1, "DejaVuSans-Bold.ttf is not a regular file"},
      {"the font as a FIFO", "fonts/DejaVuSans-Bold.ttf", fifo, 1, "DejaVuSans-Bold.ttf is not a regular file"},
  };
  for (const Case& c : cases) {
    TempDir assets, io;
    PlayerData data;
    linkAssets(assets);
    std::string script = io.file("run.txt");
    if (*c.file) {
      test::writeFile(script, "0 dump\n");
      fs::remove(assets.file(c.file));
      c.make(assets.file(c.file));
    } else {
      c.make(script);
    }
    const ProgramResult r = runGame({"--headless", "--assets", assets.path(), "--data-dir", data.dir.path(),
                                     "--script", script}, 5);
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.err.substr(0, 300);
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err.substr(0, 300);
    EXPECT_LT(r.err.size(), 400u) << c.what;
    EXPECT_TRUE(r.out.empty()) << c.what;
    EXPECT_TRUE(data.unchanged()) << c.what;
  }
}

// A picture that cannot be rasterised for the screenshots ends the run with
// 1 and one message naming the file, with every raster worker finished and
// nothing of theirs left: under the asan preset a leak on the way out adds
// LeakSanitizer's report to that one line (its status would still be 1).
TEST(HeadlessProgram, APictureThatCannotBeRasterisedExitsWithOneAndLeaksNothing) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* svg;
    const char* says;
  };
  const Case cases[] = {
      // SDL_image would parse it to a picture without a size, and lose that.
      {"no picture", "no picture <svg </svg>", "its svg element gives no width and height"},
      // Scaled to its box the picture overflows, so SDL refuses the surface
      // and sets its error in the worker thread's own storage.
      {"too small to scale", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1e-45\" height=\"1e-45\"></svg>",
       "Parameter 'width' is invalid"},
  };
  for (const Case& c : cases) {
    TempDir assets, shots;
    PlayerData data;
    linkAssets(assets);
    fs::remove(assets.file("art/arrows.svg"));
    test::writeFile(assets.file("art/arrows.svg"), c.svg);
    const ProgramResult r = runGame({"--headless", "--frames", "1", "--assets", assets.path(), "--screenshot-dir",
                                     shots.path(), "--data-dir", data.dir.path()});
    EXPECT_EQ(r.status, 1) << c.what << ": " << r.err;
    EXPECT_EQ(r.err, "vurmakline: missing or broken asset: " + assets.file("art/arrows.svg") +
                         " cannot be rasterised: " + c.says + "\n")
        << c.what;
    EXPECT_TRUE(data.unchanged()) << c.what;
  }
}

// Paths that cannot be what they name are bad input: 2, before anything on
// disk changes; a script's line the size of a file is named, not echoed whole.
TEST(HeadlessProgram, UnusablePathsAndHugeLinesAreBadInputWithAShortMessage) {
  struct Case {
    const char* what;
    std::function<std::vector<std::string>(const TempDir&)> args;
    const char* says;
  };
  const Case cases[] = {
      {"an empty asset folder name", [](const TempDir&) { return std::vector<std::string>{"--assets", ""}; },
       "--assets must not be empty"},
      {"a screenshot folder that is a file",
       [](const TempDir& io) {
         test::writeFile(io.file("shots"), "a file");
         test::writeFile(io.file("run.txt"), "0 shot menu\n");
         return std::vector<std::string>{"--screenshot-dir", io.file("shots"), "--script", io.file("run.txt")};
       },
       "shots is not a folder"},
      {"a megabyte of NULs on a line",
       [](const TempDir& io) {
         test::writeFile(io.file("run.txt"), std::string(1 << 20, '\0') + "\n");
         return std::vector<std::string>{"--script", io.file("run.txt")};
       },
       "line 1: a line starts with a frame number (0 or more), not '\\x00\\x00"},
  };
  for (const Case& c : cases) {
    PlayerData data;
    TempDir io;
    std::vector<std::string> args = {"--headless", "--data-dir", data.dir.path()};
    const std::vector<std::string> more = c.args(io);
    args.insert(args.end(), more.begin(), more.end());
    const ProgramResult r = runGame(args, 20);
    EXPECT_EQ(r.status, 2) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err.substr(0, 300);
    EXPECT_LT(r.err.size(), 400u) << c.what;
    EXPECT_TRUE(r.out.empty()) << c.what;
    EXPECT_TRUE(data.unchanged()) << c.what;
  }
}

TEST(HeadlessProgram, AnUnknownOptionExitsWithTwo) {
  ProgramResult r = runGame({"--headless", "--bogus"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--bogus"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vk
