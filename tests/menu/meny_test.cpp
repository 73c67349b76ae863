#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menu/meny.h"
#include "menu_fixture.h"
#include "support/bound_pixels.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

using test::MenuGame;
using test::TestGameOptions;

struct Region {
  const char* what;
  test::Span x, y;  // hundredths of the width and height
  std::function<void(game::BasicModuleState&)> before;
  std::function<bool(MenuGame&)> acted;
};

// Every region of the menu with a setting that makes it act and a test of
// whether it did.
std::vector<Region> regions() {
  using B = game::BasicModuleState;
  return {
      {"previous car", {0, 25}, {60, 74}, [](B& b) { b.tipCar = 2; }, [](MenuGame& g) { return g.bm().tipCar == 1; }},
      {"next car", {75, 100}, {60, 74}, [](B& b) { b.tipCar = 2; }, [](MenuGame& g) { return g.bm().tipCar == 3; }},
      {"red", {10, 27}, {47, 55}, [](B& b) { b.cvetCar = 3; }, [](MenuGame& g) { return g.bm().cvetCar == 1; }},
      {"yellow", {31, 48}, {47, 55}, [](B& b) { b.cvetCar = 1; }, [](MenuGame& g) { return g.bm().cvetCar == 2; }},
      {"blue", {52, 69}, {47, 55}, [](B& b) { b.cvetCar = 1; }, [](MenuGame& g) { return g.bm().cvetCar == 3; }},
      {"green", {73, 90}, {47, 55}, [](B& b) { b.cvetCar = 1; }, [](MenuGame& g) { return g.bm().cvetCar == 4; }},
      {"wheel", {10, 47}, {32, 42}, [](B& b) { b.controlCar = 2; }, [](MenuGame& g) { return g.bm().controlCar == 1; }},
      {"arrows", {53, 90}, {32, 42}, [](B& b) { b.controlCar = 1; }, [](MenuGame& g) { return g.bm().controlCar == 2; }},
      {"sound", {10, 47}, {17, 27}, [](B& b) { b.soundOn = 1; }, [](MenuGame& g) { return g.bm().soundOn == 0; }},
      {"music", {53, 90}, {17, 27}, [](B& b) { b.musicOn = 0; }, [](MenuGame& g) { return g.bm().musicOn == 1; }},
      {"start", {26, 74}, {7, 15}, [](B&) {}, [](MenuGame& g) { return g.bm().faza_Game == 2; }},
      {"privacy", {20, 80}, {0, 5}, [](B&) {}, [](MenuGame& g) { return g.device.opened.size() == 1; }},
  };
}

// A release exactly on a bound never acts, at any screen size: 0.15 x 800
// in float arithmetic is 120.0000076, which once let a release at y 120
// start a run.
TEST(Menu, EveryRegionActsOnAReleaseInsideItAndNotOnItsBounds) {
  struct Setup {
    int control;
    const char* language;
    int width, height;
  };
  const Setup setups[] = {{1, "English", 480, 800},
                          {2, "Russian", 720, 1280},
                          {1, "English", 1080, 1920},
                          {2, "Ukrainian", 1080, 2400}};
  for (const Setup& s : setups) {
    for (const Region& r : regions()) {
      for (const test::BoundPoint& p : test::boundPoints(r.x, r.y, s.width, s.height)) {
        TestGameOptions o;
        o.language = s.language;
        o.screenW = s.width;
        o.screenH = s.height;
        MenuGame g(o);
        g.bm().controlCar = s.control;
        r.before(g.bm());
        g.tapAt(p.x, p.y);
        EXPECT_EQ(r.acted(g), p.inside) << r.what << " " << p.where << " (" << p.x << ", " << p.y << "), mode "
                                        << s.control << ", " << s.width << "x" << s.height;
      }
    }
  }
}

// A quick click and a move of the mouse can come in one frame: the release
// counts where it happened, whatever the pointer did after it.
TEST(Menu, AReleaseCountsWhereItHappenedNotWhereThePointerMovedAfter) {
  struct Case {
    const char* what;
    float downX, downY, upX, upY;  // fractions of the screen
    bool afterMove;                // a move away from START after the release
    bool starts;
  };
  const Case cases[] = {
      {"released on START, then moved away", 0.5f, 0.11f, 0.5f, 0.11f, true, true},
      {"pressed elsewhere, released on START, then moved away", 0.5f, 0.3f, 0.5f, 0.11f, true, true},
      {"released off START after dragging out", 0.5f, 0.11f, 0.5f, 0.3f, false, false},
      {"released off START, then moved onto it", 0.5f, 0.3f, 0.5f, 0.3f, false, false},
  };
  for (const Case& c : cases) {
    MenuGame g;
    const float w = 480, h = 800;
    g.input.pointerDown(c.downX * w, c.downY * h);
    g.input.pointerMove(c.upX * w, c.upY * h);
    g.input.pointerUp(c.upX * w, c.upY * h);
    if (c.afterMove) g.input.pointerMove(0.5f * w, 0.5f * h);
    else g.input.pointerMove(0.5f * w, 0.11f * h);
    g.frames(1);
    EXPECT_EQ(g.bm().faza_Game == game::kRunPhase, c.starts) << c.what;
  }
}

TEST(Menu, CarTypeWrapsBothWaysAndEachPressSavesAndClicks) {
  struct Case {
    int from;
    float x;
    int to;
  };
  for (const Case c : {Case{1, 0.1f, 4}, Case{4, 0.9f, 1}, Case{3, 0.1f, 2}, Case{3, 0.9f, 4}}) {
    MenuGame g;
    g.bm().tipCar = c.from;
    g.tap(c.x, 0.67f);
    EXPECT_EQ(g.bm().tipCar, c.to) << c.from;
    EXPECT_EQ(g.game->store().get("tipCar"), c.to) << "saved in the same frame";
    EXPECT_EQ(g.clicks(), 1);
  }
}

TEST(Menu, APressOnTheChosenColourOrModeDoesNothing) {
  MenuGame g;
  g.bm().cvetCar = 2;
  g.bm().controlCar = 2;
  g.bm().saveDan = false;
  g.tap(0.4f, 0.51f);   // yellow, already chosen
  g.tap(0.7f, 0.37f);   // arrows, already chosen
  EXPECT_FALSE(g.bm().saveDan);
  EXPECT_EQ(g.clicks(), 0);
  EXPECT_EQ(g.game->store().get("cvetCar"), 1);  // the stored value is the loaded default
}

TEST(Menu, BetweenTwoColourFieldsNothingHappens) {
  MenuGame g;
  g.tap(0.29f, 0.51f);
  EXPECT_EQ(g.bm().cvetCar, 1);
  EXPECT_EQ(g.clicks(), 0);
}

TEST(Menu, SwitchingSoundOffIsSilentAndOnAgainClicks) {
  MenuGame g;
  ASSERT_EQ(g.bm().soundOn, 1);
  g.tap(0.3f, 0.22f);
  EXPECT_EQ(g.bm().soundOn, 0);
  EXPECT_EQ(g.clicks(), 0);
  EXPECT_EQ(g.game->store().get("soundOn"), 0);
  g.tap(0.3f, 0.22f);
  EXPECT_EQ(g.bm().soundOn, 1);
  EXPECT_EQ(g.clicks(), 1);
}

TEST(Menu, TheMusicSwitchWithSoundOffChangesAndSavesSilently) {
  MenuGame g;
  g.bm().soundOn = 0;
  g.tap(0.7f, 0.22f);
  EXPECT_EQ(g.bm().musicOn, 1);
  EXPECT_EQ(g.game->store().get("musicOn"), 1);
  EXPECT_EQ(g.clicks(), 0);
}

TEST(Menu, StartResetsTheRunForEachControlModeWithoutSaving) {
  struct Case {
    int mode;
    float rate;
  };
  for (const Case c : {Case{1, 150.0f}, Case{2, 50.0f}}) {
    MenuGame g;
    g.bm().controlCar = c.mode;
    g.bm().proDistance = 999;
    g.bm().isprCar = 0;
    g.bm().speedCar = 55;
    g.bm().ugolPovorota = 12;
    g.bm().carX = -80;
    g.shared().Vzriv.frame_Vzriv = 15;
    g.game->store().set("tipCar", 1);
    g.game->store().flush();
    g.bm().tipCar = 3;  // changed in memory only: a save would store it
    g.tap(0.5f, 0.11f);
    const auto& b = g.bm();
    EXPECT_EQ(b.faza_Game, 2);
    EXPECT_EQ(b.proDistance, 0);
    EXPECT_EQ(b.isprCar, 20);
    EXPECT_EQ(g.shared().Vzriv.frame_Vzriv, 0);
    EXPECT_FLOAT_EQ(b.ugolPovorota, 0);
    EXPECT_FLOAT_EQ(b.carX, 0);
    EXPECT_TRUE(g.shared().Smok1.sost_Object_New);
    EXPECT_FLOAT_EQ(b.chuvUpr, c.rate) << "mode " << c.mode;
    EXPECT_FALSE(b.saveDan);
    EXPECT_EQ(g.game->store().get("tipCar"), 1) << "the start button saves nothing";
    EXPECT_EQ(g.clicks(), 1);
  }
}

// The request is served in the frame it is raised or the next, whichever
// order the scripts run in.
TEST(Menu, StartAsksForTheBannerOnlyWhenOneIsLoaded) {
  for (bool loaded : {false, true}) {
    MenuGame g;
    g.ads().setBannerLoaded(loaded);
    g.frames(1);  // the loaded flag is refreshed
    ASSERT_EQ(g.shared().BuferCJ.BannerZagr, loaded);
    g.game->events().clear();
    g.input.pointerDown(240, 88);
    g.input.pointerUp();
    g.frames(2);
    int shown = 0;
    for (const Event& e : g.game->events().events())
      shown += e.kind == Event::Kind::Ads && e.source == "show" && e.code == 16;
    EXPECT_EQ(shown, loaded ? 1 : 0);
    EXPECT_FALSE(g.shared().BuferCJ.BannerOn);
  }
}

TEST(Menu, ThePrivacyStripOpensThePolicyAndStaysInTheMenu) {
  MenuGame g;
  g.tap(0.5f, 0.02f);
  ASSERT_EQ(g.device.opened.size(), 1u);
  EXPECT_EQ(g.device.opened[0], "https://brimwoldep.example/ostavik/PrivacyPolicy.txt");
  EXPECT_EQ(g.device.opened[0], game::Meny::policyAddress());
  EXPECT_EQ(g.bm().faza_Game, 1);
  EXPECT_EQ(g.clicks(), 1);
}

TEST(Menu, OutsideTheMenuPhaseReleasesDoNothing) {
  MenuGame g;
  g.bm().faza_Game = 2;
  g.frames(1);  // the menu's latch switches off
  g.tap(0.9f, 0.67f);
  EXPECT_EQ(g.bm().tipCar, 1);
  EXPECT_FALSE(g.image("Meny").shown);
}

TEST(Menu, EveryChangedSettingIsOnDiskAfterItsFrameAndBackAfterARestart) {
  test::TempDir dir;
  TestGameOptions o;
  o.dataDir = dir.path();
  {
    MenuGame g(o);
    g.tap(0.9f, 0.67f);   // type 2
    g.tap(0.6f, 0.51f);   // blue
    g.tap(0.7f, 0.37f);   // arrows
    g.tap(0.3f, 0.22f);   // sound off
    g.tap(0.7f, 0.22f);   // music on
    SettingsStore disk(dir.path());
    EXPECT_EQ(disk.get("tipCar"), 2);
    EXPECT_EQ(disk.get("cvetCar"), 3);
    EXPECT_EQ(disk.get("controlCar"), 2);
    EXPECT_EQ(disk.get("soundOn"), 0);
    EXPECT_EQ(disk.get("musicOn"), 1);
  }
  MenuGame again(o);
  EXPECT_EQ(again.bm().tipCar, 2);
  EXPECT_EQ(again.bm().cvetCar, 3);
  EXPECT_EQ(again.bm().controlCar, 2);
  EXPECT_EQ(again.bm().soundOn, 0);
  EXPECT_EQ(again.bm().musicOn, 1);
}

}  // namespace
}  // namespace vk
