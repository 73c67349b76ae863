#include "app/run_setup.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/options.h"
#include "platform/asset_catalog.h"
#include "platform/events.h"
#include "support/temp_dir.h"
#include "support/test_game.h"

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
    RunServices services(o, host, events);
    EXPECT_EQ(services.device().languageName(), c.expectLanguage);
    EXPECT_EQ(services.device().networkReachable(), c.expectNetwork) << c.expectLanguage;
    services.device().openAddress("https://example.org/");
    EXPECT_EQ(host.opened, "https://example.org/") << "addresses still go to the host";
  }
}

TEST(RunServices, TheAdsAreTheDemonstrationUnderDemoAdsElseNoneThatEverLoads) {
  for (const bool demoAds : {false, true}) {
    Options o;
    o.demoAds = demoAds;
    HostDevice host;
    EventLog events;
    RunServices services(o, host, events);
    const char* which = demoAds ? "--demo-ads" : "without --demo-ads";
    EXPECT_EQ(services.demoAds() != nullptr, demoAds) << which;
    EXPECT_EQ(services.overlay() != nullptr, demoAds) << which;
    AdService& ads = services.ads();
    if (demoAds) {
      EXPECT_EQ(&ads, static_cast<AdService*>(services.demoAds())) << which;
    }
    // Nothing is loaded at first; the demonstration loads by itself later.
    EXPECT_FALSE(ads.isLoaded(AdService::kBanner)) << which;
    EXPECT_FALSE(ads.isLoaded(AdService::kInterstitial)) << which;
    // Only the stand-in records the game's calls.
    ads.load(AdService::kInterstitial);
    EXPECT_EQ(events.events().size(), demoAds ? 1u : 0u) << which;
  }
}

// The host's ways, and what the scripted game asked of them.
struct Host {
  HostDevice* device = nullptr;
  std::vector<std::string> clipDirs;
  std::string clipError;  // what the clip lengths fail with; empty: read them from the game's assets
};

HeadlessHost hostOf(Host& h) {
  HeadlessHost host;
  auto device = std::make_unique<HostDevice>();
  h.device = device.get();
  host.device = std::move(device);
  host.clipLengths = [&h](AssetCatalog& assets, const std::string& dir, std::string& error) {
    h.clipDirs.push_back(dir);
    if (!h.clipError.empty()) {
      error = h.clipError;
      return false;
    }
    return readClipLengths(assets, test::assetDir(), error);
  };
  return host;
}

TEST(ScriptedGame, TakesTheCommandLineOnTheHostsDeviceAndAdsOfTheScriptOrTheDemonstration) {
  for (const bool demoAds : {false, true}) {
    const char* which = demoAds ? "--demo-ads" : "without --demo-ads";
    Options o;
    o.width = 360;
    o.height = 640;
    o.seed = 42;
    o.shuffleOrder = true;
    o.language = "Russian";
    o.demoAds = demoAds;
    std::vector<std::string> warnings;
    Host h;
    auto scripted = scriptedGame(o, [&](const std::string& m) { warnings.push_back(m); }, hostOf(h));
    Game& game = *scripted->game;
    EXPECT_EQ(game.options().screenW, 360);
    EXPECT_EQ(game.options().screenH, 640);
    EXPECT_EQ(game.options().seed, 42u);
    EXPECT_TRUE(game.options().shuffleOrder);
    ASSERT_TRUE(game.options().warn);
    game.options().warn("store problem");
    EXPECT_EQ(warnings, std::vector<std::string>{"store problem"});

    EXPECT_EQ(scripted->device.languageName(), "Russian") << "--lang over the host";
    EXPECT_TRUE(scripted->device.networkReachable()) << "the host's network";
    scripted->device.openAddress("https://example.org/");
    EXPECT_EQ(h.device->opened, "https://example.org/");

    // Either service loads only what it is told at first and records every call.
    EXPECT_EQ(scripted->demoAds() != nullptr, demoAds) << which;
    EXPECT_EQ(scripted->overlay() != nullptr, demoAds) << which;
    if (demoAds) {
      EXPECT_EQ(&scripted->ads(), static_cast<FakeAdService*>(scripted->demoAds())) << which;
    }
    EXPECT_FALSE(scripted->ads().isLoaded(AdService::kBanner)) << which;
    scripted->ads().load(AdService::kBanner);
    EXPECT_EQ(game.events().events().size(), 1u) << which;
  }
}

TEST(ScriptedGame, HasTheClipLengthsTheHostsWayAndStillChecksTheArt) {
  struct Case {
    const char* what;
    std::string clipError;
    bool realAssets;
    std::string expectError;  // a part of it; empty: loads
  };
  const test::TempDir empty;
  const Case cases[] = {
      {"the host's lengths fail", "no table of the clips", true, "no table of the clips"},
      {"the host's lengths but no art", "", false, "/art/"},
      {"the host's lengths and the art", "", true, ""},
  };
  for (const Case& c : cases) {
    Options o;
    o.seed = 1;
    Host h;
    h.clipError = c.clipError;
    auto scripted = scriptedGame(o, nullptr, hostOf(h));
    const std::string dir = c.realAssets ? test::assetDir() : empty.path();
    std::string error;
    const bool loaded = scripted->load(dir, error);
    EXPECT_EQ(loaded, c.expectError.empty()) << c.what << ": " << error;
    EXPECT_EQ(h.clipDirs, std::vector<std::string>{dir}) << c.what;
    if (!c.expectError.empty()) {
      EXPECT_NE(error.find(c.expectError), std::string::npos) << c.what << ": " << error;
    }
    EXPECT_EQ(scripted->audio != nullptr, loaded) << c.what;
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
