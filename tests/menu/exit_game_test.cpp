#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "support/bound_pixels.h"

namespace vk {
namespace {

using test::MenuGame;
using test::TestGameOptions;

void openWithBackKey(MenuGame& g) {
  g.input.backDown();
  g.input.backUp();
  g.frames(2);  // the flag is set, and the dialog sees it
}

TEST(QuitDialog, TheBackKeyOpensItOverTheMenu) {
  MenuGame g;
  openWithBackKey(g);
  EXPECT_TRUE(g.bm().flagExitGame);
  EXPECT_TRUE(g.label("ExitGame").shown);
  EXPECT_TRUE(g.image("Podlojka").shown);
  EXPECT_EQ(g.label("ExitGame").text, "QUIT GAME?\n\nYES       NO");
  EXPECT_TRUE(g.image("Meny").shown) << "the menu stays under it";
}

TEST(QuitDialog, TextsInBothLanguages) {
  for (const char* lang : {"Belarusian", "Russian", "Ukrainian"}) {
    TestGameOptions o;
    o.language = lang;
    MenuGame g(o);
    openWithBackKey(g);
    EXPECT_EQ(g.label("ExitGame").text, "ВЫЙТИ ИЗ ИГРЫ?\n\nДА       НЕТ") << lang;
  }
}

TEST(QuitDialog, TheNoAnswerClosesItWithOneClick) {
  MenuGame g;
  openWithBackKey(g);
  g.tap(0.65f, 0.49f);
  EXPECT_FALSE(g.bm().flagExitGame);
  EXPECT_EQ(g.clicks(), 1);
  EXPECT_EQ(g.bm().cvetCar, 1) << "the answer does not reach the colour row beneath";
  g.frames(1);
  EXPECT_FALSE(g.label("ExitGame").shown);
  EXPECT_FALSE(g.image("Podlojka").shown);
  EXPECT_FALSE(g.game->quitRequested());
}

// The two requests are served only if the advertising script runs after the
// dialog in the last frame; either way each is raised or served, once.
TEST(QuitDialog, TheYesAnswerRemovesTheBannerAndQuits) {
  for (int sound : {1, 0}) {
    MenuGame g;
    g.bm().soundOn = sound;
    openWithBackKey(g);
    g.tap(0.35f, 0.49f);
    int destroyed = 0, hidden = 0;
    for (const Event& e : g.game->events().events()) {
      destroyed += e.kind == Event::Kind::Ads && e.source == "destroy" && e.code == 4;
      hidden += e.kind == Event::Kind::Ads && e.source == "hide" && e.code == 4;
    }
    EXPECT_EQ(g.shared().BuferCJ.BannerDel ? 0 : 1, destroyed);
    EXPECT_EQ(g.shared().BuferCJ.BannerOff ? 0 : 1, hidden);
    EXPECT_EQ(g.shared().BuferCJ.BannerDel, g.shared().BuferCJ.BannerOff) << "served in one step";
    EXPECT_TRUE(g.game->quitRequested());
    EXPECT_EQ(g.clicks(), sound);
    bool quitEvent = false;
    for (const Event& e : g.game->events().events()) quitEvent |= e.kind == Event::Kind::Quit;
    EXPECT_TRUE(quitEvent);
  }
}

// A browser tab the page may not close and cannot go back from: the game
// plays on in the menu, and a later YES asks to quit again.
TEST(QuitDialog, AQuitThePlatformRefusesLeavesTheMenuPlaying) {
  MenuGame g;
  openWithBackKey(g);
  g.tap(0.35f, 0.49f);
  ASSERT_TRUE(g.game->quitRequested());
  g.game->quitRefused();
  EXPECT_FALSE(g.game->quitRequested());
  g.frames(1);
  EXPECT_FALSE(g.bm().flagExitGame);
  EXPECT_FALSE(g.label("ExitGame").shown);
  EXPECT_FALSE(g.image("Podlojka").shown);
  EXPECT_EQ(g.bm().faza_Game, game::kMenuPhase);
  g.tap(0.5f, 0.11f);
  EXPECT_EQ(g.bm().faza_Game, game::kRunPhase) << "a tap on START starts a run";

  MenuGame again;
  openWithBackKey(again);
  again.tap(0.35f, 0.49f);
  again.game->quitRefused();
  openWithBackKey(again);
  again.tap(0.35f, 0.49f);
  EXPECT_TRUE(again.game->quitRequested());
  int quits = 0;
  for (const Event& e : again.game->events().events()) quits += e.kind == Event::Kind::Quit;
  EXPECT_EQ(quits, 1) << "the second YES is a quit of its own";
}

TEST(QuitDialog, ReleasesOutsideTheAnswersDoNothing) {
  struct Case {
    const char* where;
    float x, y;
  };
  const Case cases[] = {{"half the width", 0.5f, 0.5f},   {"left of yes", 0.2f, 0.5f},
                        {"right of no", 0.8f, 0.5f},      {"below", 0.35f, 0.43f},
                        {"above", 0.65f, 0.55f},          {"far away", 0.5f, 0.9f}};
  for (const Case& c : cases) {
    MenuGame g;
    openWithBackKey(g);
    g.tap(c.x, c.y);
    EXPECT_TRUE(g.bm().flagExitGame) << c.where;
    EXPECT_FALSE(g.game->quitRequested()) << c.where;
    EXPECT_EQ(g.clicks(), 0) << c.where;
  }
}

TEST(QuitDialog, AnswersActOnAReleaseInsideThemAndNotOnTheirBounds) {
  struct Answer {
    const char* what;
    test::Span x;
  };
  const Answer answers[] = {{"yes", {20, 50}}, {"no", {50, 80}}};
  const test::Span y{43, 55};
  for (const auto& [w, h] : {std::pair{480, 800}, {720, 1280}, {1080, 1920}, {1080, 2400}}) {
    for (const Answer& a : answers) {
      for (const test::BoundPoint& p : test::boundPoints(a.x, y, w, h)) {
        MenuGame g(TestGameOptions::screen(w, h));
        openWithBackKey(g);
        g.tapAt(p.x, p.y);
        const bool acted = a.what == answers[0].what ? g.game->quitRequested() : !g.bm().flagExitGame;
        EXPECT_EQ(acted, p.inside) << a.what << " " << p.where << " (" << p.x << ", " << p.y << ") " << w << "x" << h;
      }
    }
  }
}

TEST(QuitDialog, AnyReleaseCountsEvenOneThatBeganElsewhere) {
  MenuGame g;
  g.input.pointerDown(240, 700);  // held before the dialog opens
  g.frames(1);
  openWithBackKey(g);
  g.input.pointerMove(0.65f * 480, 0.49f * 800);
  g.input.pointerUp();
  g.frames(1);
  EXPECT_FALSE(g.bm().flagExitGame);
}

TEST(QuitDialog, HoldingTheBackKeyReopensItAfterTheNoAnswer) {
  MenuGame g;
  g.input.backDown();
  g.frames(2);
  g.tap(0.65f, 0.49f);
  g.frames(1);
  EXPECT_TRUE(g.bm().flagExitGame);
}

TEST(QuitDialog, TheBackingCoversTheScreenAndTheTextSitsAboveTheAnswers) {
  MenuGame g(TestGameOptions::screen(1080, 2400));
  const PixelRect r = g.image("Podlojka").rect;
  EXPECT_FLOAT_EQ(r.x, -540);
  EXPECT_FLOAT_EQ(r.y, -1200);
  EXPECT_FLOAT_EQ(r.w, 1080);
  EXPECT_FLOAT_EQ(r.h, 2400);
  EXPECT_EQ(g.label("ExitGame").fontSize, 90);
  EXPECT_FLOAT_EQ(g.label("ExitGame").pixelOffset.y, 300);
}

}  // namespace
}  // namespace vk
