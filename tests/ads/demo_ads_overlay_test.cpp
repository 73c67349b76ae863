// What the demonstration service shows over the game, as the painter is asked
// to draw it.

#include "platform/headless/demo_ads_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events.h"
#include "platform/headless/stand_in_ads.h"

namespace vk {
namespace {

// Writes down the captions and the fills it is asked for.
class Recorder : public OverlayPainter {
 public:
  struct Fill {
    float x, y, w, h;
  };
  int width() const override { return 480; }
  int height() const override { return 800; }
  void fill(float x, float y, float w, float h, Colour) override { fills.push_back({x, y, w, h}); }
  void line(float, float, float, float, Colour) override { ++lines; }
  void caption(const std::string& text, int, float, float) override { captions.push_back(text); }

  std::vector<Fill> fills;
  std::vector<std::string> captions;
  int lines = 0;
};

TEST(DemoAdsOverlay, DrawsOnlyWhatTheServiceShows) {
  EventLog events;
  DemoAdService ads(events);
  const DemoAdsOverlay overlay(ads);
  Recorder none;
  overlay.draw(none);
  EXPECT_TRUE(none.fills.empty() && none.captions.empty() && none.lines == 0) << "nothing shown, nothing drawn";

  ads.advance(2.1f);
  ads.show(AdService::kBanner);
  Recorder banner;
  overlay.draw(banner);
  ASSERT_FALSE(banner.fills.empty());
  // A band of 1/16 of the height across the top, marked as a stand-in.
  EXPECT_FLOAT_EQ(banner.fills[0].y, 0.0f);
  EXPECT_FLOAT_EQ(banner.fills[0].w, 480.0f);
  EXPECT_FLOAT_EQ(banner.fills[0].h, 50.0f);
  EXPECT_GT(banner.lines, 0) << "its striped edge";
  EXPECT_EQ(banner.captions, std::vector<std::string>{"DEMO BANNER  \u00B7  ADVERTISING STAND-IN"});
}

TEST(DemoAdsOverlay, TheInterstitialCoversTheScreenAndCountsItsWholeSecondsDown) {
  EventLog events;
  DemoAdService ads(events);
  const DemoAdsOverlay overlay(ads);
  ads.advance(5.1f);
  ads.show(AdService::kInterstitial);
  ASSERT_TRUE(ads.interstitialShown());
  struct Case {
    float after;  // seconds more
    const char* countdown;
  };
  for (const Case c : {Case{0.0f, "5 s"}, Case{0.5f, "5 s"}, Case{2.0f, "3 s"}, Case{2.4f, "1 s"}}) {
    ads.advance(c.after);
    Recorder r;
    overlay.draw(r);
    ASSERT_FALSE(r.fills.empty());
    EXPECT_FLOAT_EQ(r.fills[0].w * r.fills[0].h, 480.0f * 800.0f) << "the whole screen";
    ASSERT_EQ(r.captions.size(), 3u);
    EXPECT_EQ(r.captions[0], "DEMO AD");
    EXPECT_EQ(r.captions[2], std::string("TAP TO CLOSE  \u00B7  ") + c.countdown);
  }
}

}  // namespace
}  // namespace vk
