#include "app/run_setup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "app/options.h"
#include "platform/events.h"

namespace vk::app {
namespace {

class HostDevice : public Device {
 public:
  std::string languageName() override { return "Finnish"; }
  bool networkReachable() override { return true; }
  void openAddress(const std::string& a) override { opened = a; }
  std::string opened;
};

TEST(RunServices, TheDeviceAnswersFromTheCommandLineWhereItSaysAndFromTheHostElsewhere) {
  struct Case {
    std::optional<std::string> language;
    std::optional<bool> network;
    std::string expectLanguage;
    bool expectNetwork;
  };
  const Case cases[] = {
      {std::nullopt, std::nullopt, "Finnish", true},
      {"Russian", std::nullopt, "Russian", true},
      {std::nullopt, false, "Finnish", false},
      {"English", false, "English", false},
  };
  for (const Case& c : cases) {
    Options o;
    o.language = c.language;
    o.network = c.network;
    HostDevice host;
    EventLog events;
    RunServices services(o, host, events, RunServices::StandInAds::OnlyForDemo);
    EXPECT_EQ(services.device().languageName(), c.expectLanguage);
    EXPECT_EQ(services.device().networkReachable(), c.expectNetwork) << c.expectLanguage;
    services.device().openAddress("https://example.org/");
    EXPECT_EQ(host.opened, "https://example.org/") << "addresses still go to the host";
  }
}

TEST(RunServices, TheStandInAdServiceIsUsedForTheDemoOrWhenTheRunScriptsIt) {
  using StandIn = RunServices::StandInAds;
  struct Case {
    StandIn standIn;
    bool demoAds;
    bool expectStandIn;
    bool expectDemo;
  };
  const Case cases[] = {
      {StandIn::OnlyForDemo, false, false, false},
      {StandIn::OnlyForDemo, true, true, true},
      {StandIn::Always, false, true, false},
      {StandIn::Always, true, true, true},
  };
  for (const Case& c : cases) {
    Options o;
    o.demoAds = c.demoAds;
    HostDevice host;
    EventLog events;
    RunServices services(o, host, events, c.standIn);
    const std::string which = std::string(c.standIn == StandIn::Always ? "always" : "for the demo") +
                              (c.demoAds ? ", --demo-ads" : "");
    EXPECT_EQ(services.standInAds() != nullptr, c.expectStandIn) << which;
    EXPECT_EQ(services.demoAds() != nullptr, c.expectDemo) << which;
    if (c.expectDemo) {
      EXPECT_EQ(services.demoAds(), services.standInAds()) << which;
    }
    AdService& ads = services.ads();
    // Nothing is loaded at first; the demonstration loads by itself later.
    EXPECT_FALSE(ads.isLoaded(AdService::kBanner)) << which;
    EXPECT_FALSE(ads.isLoaded(AdService::kInterstitial)) << which;
    // Only the stand-in records the game's calls.
    ads.load(AdService::kInterstitial);
    EXPECT_EQ(events.events().size(), c.expectStandIn ? 1u : 0u) << which;
  }
}

TEST(GameOptionsFromTheCommandLine, TakeTheScreenSeedAndDataFolder) {
  Options o;
  o.seed = 42;
  o.dataDir = "/tmp/vk-data";
  const GameOptions go = gameOptions(o, 1080, 2400);
  EXPECT_EQ(go.screenW, 1080);
  EXPECT_EQ(go.screenH, 2400);
  EXPECT_EQ(go.seed, 42u);
  EXPECT_EQ(go.dataDir, "/tmp/vk-data");
  EXPECT_FALSE(go.shuffleOrder) << "shuffling is the headless run's own choice";

  EXPECT_EQ(gameOptions(Options{}, 480, 800).dataDir, "") << "without --data-dir, in memory";
}

}  // namespace
}  // namespace vk::app
