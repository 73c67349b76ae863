#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "core/field_table.h"
#include "support/run_program.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

using app::Json;
using test::ProgramResult;
using test::runGame;
using test::TempDir;

std::vector<Json> dumps(const std::string& out) {
  std::vector<Json> all;
  std::istringstream in(out);
  std::string line;
  while (std::getline(in, line))
    if (!line.empty()) all.push_back(Json::parse(line));
  return all;
}

ProgramResult runScript(const std::string& script, std::vector<std::string> extra = {}) {
  TempDir dir;
  test::writeFile(dir.file("run.txt"), script);
  std::vector<std::string> args = {"--headless", "--seed", "1", "--lang", "English", "--network", "off",
                                   "--script", dir.file("run.txt")};
  args.insert(args.end(), extra.begin(), extra.end());
  return runGame(args);
}

TEST(HeadlessProgram, TheDumpHoldsEverySharedFieldByItsOwnerAndName) {
  ProgramResult r = runScript("0 dump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Json> d = dumps(r.out);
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
  const std::vector<Json> d = dumps(r.out);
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
  const std::vector<Json> d = dumps(r.out);
  ASSERT_EQ(d.size(), 4u);
  EXPECT_FALSE(d[0]["shared"]["BasicModule.flagExitGame"].get<bool>());
  EXPECT_TRUE(d[1]["shared"]["BasicModule.flagExitGame"].get<bool>());
  EXPECT_EQ(d[1]["frame"], 2);
  EXPECT_FALSE(d[2]["shared"]["BasicModule.flagExitGame"].get<bool>());
  EXPECT_EQ(d[3]["shared"]["BasicModule.recordDistance2"], 1500);
  EXPECT_EQ(d[3]["shared"]["BasicModule.Lanquage"], "Ukrainian");
}

TEST(HeadlessProgram, EachDumpReportsTheEventsSinceTheLastOne) {
  const std::string tapThePrivacyStrip = "pointer down 240 16\n";
  ProgramResult r = runScript("1 " + tapThePrivacyStrip + "1 pointer up\n1 dump\n1 dump\n" +  //
                              "3 " + tapThePrivacyStrip + "3 pointer up\n4 dump\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Json> d = dumps(r.out);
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
  const std::vector<Json> d = dumps(r.out);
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
  const std::vector<Json> d = dumps(r.out);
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

TEST(HeadlessProgram, AnUnknownOptionExitsWithTwo) {
  ProgramResult r = runGame({"--headless", "--bogus"});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("--bogus"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vk
