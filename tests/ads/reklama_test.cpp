// The advertising script between the game's requests and the service, seen
// through the calls the stand-in service records.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run/run_fixture.h"

namespace vk {
namespace {

using test::RunGame;
using test::TestGameOptions;

constexpr const char* kKey = "0123456789abcdef0123456789abcdef0123456789abcdef";

// "call code" of every advertising call since the events were last cleared.
std::vector<std::string> adCalls(const EventLog& log) {
  std::vector<std::string> calls;
  for (const Event& e : log.events())
    if (e.kind == Event::Kind::Ads) calls.push_back(e.source + " " + std::to_string(e.code));
  return calls;
}

TestGameOptions withKey(bool shuffle = true) {
  TestGameOptions o;
  o.adAppKey = kKey;
  o.shuffle = shuffle;
  return o;
}

TEST(Reklama, StartsByMarkingTheGameChildDirectedThenInitialisesWithoutConsent) {
  RunGame g(withKey());
  std::vector<const Event*> ads;
  for (const Event& e : g.game->events().events())
    if (e.kind == Event::Kind::Ads) ads.push_back(&e);
  ASSERT_EQ(ads.size(), 2u);
  EXPECT_EQ(ads[0]->source, "setChildDirected");
  EXPECT_EQ(ads[0]->code, 1);
  EXPECT_EQ(ads[1]->source, "initialize");
  EXPECT_EQ(ads[1]->code, 7);
  EXPECT_EQ(ads[1]->detail, "key:48 consent:0");
}

TEST(Reklama, WithoutAKeyTheServiceIsNeverInitialised) {
  RunGame g;
  g.frames(10);
  EXPECT_TRUE(adCalls(g.game->events()).empty());
}

TEST(Reklama, ServesEveryRequestOnceInTheFrameItIsSeenInAFixedOrder) {
  RunGame g(withKey());
  g.ads().setBannerLoaded(true);
  g.ads().setInterstitialLoaded(true);
  g.frames(1);
  g.game->events().clear();
  game::BuferCJState& f = g.shared().BuferCJ;
  f.BannerLoad = f.BannerDel = f.BannerOn = f.BannerOff = f.FullBannerLoad = f.FullBannerOn = true;
  g.frames(1);
  EXPECT_EQ(adCalls(g.game->events()),
            (std::vector<std::string>{"load 4", "destroy 4", "show 16", "hide 4", "load 3", "show 3"}));
  EXPECT_FALSE(f.BannerLoad || f.BannerDel || f.BannerOn || f.BannerOff || f.FullBannerLoad || f.FullBannerOn);
  g.game->events().clear();
  g.frames(3);
  EXPECT_TRUE(adCalls(g.game->events()).empty()) << "each request is served once";
}

TEST(Reklama, ShowAndHideInOneFrameLeaveTheBannerHidden) {
  RunGame g(withKey());
  g.ads().setBannerLoaded(true);
  g.shared().BuferCJ.BannerOn = true;
  g.shared().BuferCJ.BannerOff = true;
  g.frames(1);
  EXPECT_FALSE(g.ads().bannerShown());
  g.shared().BuferCJ.BannerOn = true;
  g.frames(1);
  EXPECT_TRUE(g.ads().bannerShown());
}

TEST(Reklama, TheLoadedFlagsFollowTheServiceInEveryPhase) {
  RunGame g(withKey());
  struct Step {
    bool banner, interstitial;
  };
  for (bool run : {false, true}) {
    if (run) g.pressStart();
    for (const Step& s : {Step{true, false}, Step{true, true}, Step{false, true}, Step{false, false}}) {
      g.ads().setBannerLoaded(s.banner);
      g.ads().setInterstitialLoaded(s.interstitial);
      g.frames(1);
      EXPECT_EQ(g.shared().BuferCJ.BannerZagr, s.banner) << (run ? "run" : "menu");
      EXPECT_EQ(g.shared().BuferCJ.FullBannerZagr, s.interstitial) << (run ? "run" : "menu");
    }
  }
}

// Back to the menu through the stop dialog, between two runs.
void leaveTheRun(RunGame& g) {
  g.backKey();
  g.frames(2);
  g.hold(0.35f, 0.48f);
  g.frames(1);
  g.release();
  g.frames(2);
  ASSERT_EQ(g.bm().faza_Game, game::kMenuPhase);
}

TEST(Reklama, ALoadedBannerIsShownAtEveryStartOfARunEvenWhenItShowsAlready) {
  RunGame g(withKey());
  g.ads().setBannerLoaded(true);
  g.frames(1);
  int shows = 0;
  for (int run = 1; run <= 3; ++run) {
    g.game->events().clear();
    g.pressStart();
    g.frames(1);
    for (const std::string& c : adCalls(g.game->events())) shows += c == "show 16";
    EXPECT_EQ(shows, run);
    EXPECT_TRUE(g.ads().bannerShown());
    g.seconds(4);
    leaveTheRun(g);
    EXPECT_TRUE(g.ads().bannerShown()) << "nothing but the quit dialog hides it";
  }
}

TEST(Reklama, NothingLoadedMeansNoShowRequestIsEverRaised) {
  RunGame g(withKey());
  for (int run = 1; run <= 2; ++run) {
    g.pressStart();
    for (int f = 0; f < 300; ++f) {
      g.frames(1);
      ASSERT_FALSE(g.shared().BuferCJ.BannerOn);
      ASSERT_FALSE(g.shared().BuferCJ.FullBannerOn);
    }
    leaveTheRun(g);
  }
  for (const std::string& c : adCalls(g.game->events())) EXPECT_EQ(c.rfind("show", 0), std::string::npos) << c;
}

// In the creation order the advertising script runs after the quit dialog,
// so the last frame still serves its two requests.
TEST(Reklama, TheQuitAnswerRemovesTheBannerInTheLastFrame) {
  RunGame g(withKey(false));
  g.ads().setBannerLoaded(true);
  g.frames(1);
  g.pressStart();
  g.frames(2);
  leaveTheRun(g);
  ASSERT_TRUE(g.ads().bannerShown());
  g.backKey();
  g.frames(2);
  g.game->events().clear();
  g.input.pointerDown(0.35f * g.w(), 0.49f * g.h());
  g.input.pointerUp();
  g.frames(1);
  ASSERT_TRUE(g.game->quitRequested());
  EXPECT_EQ(adCalls(g.game->events()), (std::vector<std::string>{"destroy 4", "hide 4"}));
  EXPECT_FALSE(g.ads().bannerShown());
  EXPECT_FALSE(g.ads().bannerLoaded());
}

}  // namespace
}  // namespace vk
