// The demonstration advertising: loading by itself, the interstitial that a
// tap or five seconds close, and the game standing still behind it.

#include <gtest/gtest.h>

#include "app/ad_frame.h"
#include "platform/ad_service.h"
#include "platform/headless/stand_in_ads.h"
#include "platform/events.h"
#include "support/test_game.h"

namespace vk {
namespace {

// Advances in steps of `dt` until `seconds` have passed.
void wait(DemoAdService& ads, float seconds, float dt = 0.01f) {
  for (float t = 0; t + dt / 2 < seconds; t += dt) ads.advance(dt);
}

TEST(DemoAds, LoadABannerAfterTwoSecondsAndAnInterstitialAfterFive) {
  EventLog events;
  DemoAdService ads(events);
  EXPECT_FALSE(ads.isLoaded(AdService::kBanner));
  wait(ads, 1.9f);
  EXPECT_FALSE(ads.isLoaded(AdService::kBanner));
  wait(ads, 0.2f);
  EXPECT_TRUE(ads.isLoaded(AdService::kBanner));
  EXPECT_FALSE(ads.isLoaded(AdService::kInterstitial));
  wait(ads, 2.8f);
  EXPECT_FALSE(ads.isLoaded(AdService::kInterstitial));
  wait(ads, 0.2f);
  EXPECT_TRUE(ads.isLoaded(AdService::kInterstitial));
}

TEST(DemoAds, AShownInterstitialIsUsedUpClosesAfterFiveSecondsAndTheNextLoadsLater) {
  EventLog events;
  DemoAdService ads(events);
  ads.show(AdService::kInterstitial);
  EXPECT_FALSE(ads.interstitialShown()) << "nothing to show before one is loaded";
  wait(ads, 5.1f);
  ads.show(AdService::kInterstitial);
  EXPECT_TRUE(ads.interstitialShown());
  EXPECT_FALSE(ads.isLoaded(AdService::kInterstitial));
  EXPECT_FLOAT_EQ(ads.interstitialSecondsLeft(), 5.0f);
  wait(ads, 4.9f);
  EXPECT_TRUE(ads.interstitialShown());
  wait(ads, 0.2f);
  EXPECT_FALSE(ads.interstitialShown());
  EXPECT_FLOAT_EQ(ads.interstitialSecondsLeft(), 0.0f);
  EXPECT_TRUE(ads.isLoaded(AdService::kInterstitial)) << "the next one loaded meanwhile";
}

TEST(DemoAds, TheBannerShowsAtTheTopUntilHiddenOrDestroyed) {
  EventLog events;
  DemoAdService ads(events);
  wait(ads, 2.1f);
  ads.show(AdService::kBannerTop);
  EXPECT_TRUE(ads.bannerShown());
  ads.hide(AdService::kBanner);
  EXPECT_FALSE(ads.bannerShown());
  ads.show(AdService::kBannerTop);
  ads.destroy(AdService::kBanner);
  EXPECT_FALSE(ads.bannerShown());
  EXPECT_FALSE(ads.isLoaded(AdService::kBanner));
}

TEST(AdTypeCodes, MapToWhatTheyAskFor) {
  struct Case {
    int code;
    AdKind kind;
  };
  for (const Case& c : {Case{3, AdKind::Interstitial}, Case{4, AdKind::Banner}, Case{16, AdKind::Banner},
                        Case{7, AdKind::None}, Case{0, AdKind::None}, Case{1, AdKind::None}})
    EXPECT_EQ(adKindOf(c.code), c.kind) << c.code;
}

TEST(DemoAds, TheGameStandsStillBehindTheInterstitialAndATapClosesIt) {
  test::TestGame g;
  EventLog events;
  DemoAdService demo(events);
  wait(demo, 5.1f);
  demo.show(AdService::kInterstitial);
  ASSERT_TRUE(demo.interstitialShown());
  const long frames = g.game->engine().frames();
  RawInput idle;
  for (int i = 0; i < 30; ++i) EXPECT_FALSE(app::frameWithAds(*g.game, &demo, 1.0f / 60, idle));
  EXPECT_EQ(g.game->engine().frames(), frames) << "no game frame behind the interstitial";
  EXPECT_NEAR(demo.interstitialSecondsLeft(), 4.5f, 1e-3f);

  RawInput tap;
  tap.pointerPresses = 1;
  tap.pointerReleases = 1;
  EXPECT_FALSE(app::frameWithAds(*g.game, &demo, 1.0f / 60, tap)) << "the tap is the ad's, not the game's";
  EXPECT_FALSE(demo.interstitialShown());
  EXPECT_TRUE(app::frameWithAds(*g.game, &demo, 1.0f / 60, idle));
  EXPECT_EQ(g.game->engine().frames(), frames + 1);
  EXPECT_TRUE(app::frameWithAds(*g.game, nullptr, 1.0f / 60, tap)) << "without the demonstration, every frame runs";
}

}  // namespace
}  // namespace vk
