// The advertising flow through the program's scripted mode, told by the
// advertising calls in its dumps: six runs, each wrecked and finished with
// the end-of-run tap.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/state_dump.h"
#include "support/run_program.h"

namespace vk {
namespace {

using app::Json;

// Six finished runs; a dump after each end-of-run tap.
std::string sixFinishedRuns(bool bannerLoaded, bool interstitialLoaded) {
  std::ostringstream s;
  s << "0 ads banner " << (bannerLoaded ? "on" : "off") << "\n";
  s << "0 ads interstitial " << (interstitialLoaded ? "on" : "off") << "\n";
  for (int run = 0; run < 6; ++run) {
    // Runs start 200 frames apart. Run 0 presses at frame 10, is wrecked at 20, takes the closing
    // tap at 160 and dumps at 163; run 1 presses at 210, well after that dump.
    const int f = 10 + run * 200;
    s << f << " pointer down 240 88\n" << f + 1 << " pointer up\n";  // start
    s << f + 10 << " set BasicModule.isprCar 0\n";                    // wrecked in the countdown
    s << f + 150 << " pointer down 240 700\n" << f + 151 << " pointer up\n";  // the end-of-run tap
    s << f + 153 << " dump\n";
  }
  return s.str();
}

int count(const Json& dump, const std::string& call, int code) {
  int n = 0;
  // The type is tested first because sound and open events carry no call or code to look up. Each
  // match adds 1 to the sum, being a bool.
  for (const Json& e : dump["events"]) n += e["type"] == "ads" && e["call"] == call && e["code"] == code;
  return n;
}

TEST(ScriptedAds, BannerAtEveryStartInterstitialAtThe2ndAnd5thFinishedRunNothingWhenNothingLoads) {
  struct Case {
    const char* what;
    bool banner, interstitial;
    std::vector<int> interstitials;  // shown after each run
  };
  // The list per run holds what the dump after that run shows, not a running total, since a dump
  // reports the events since the one before.
  const Case cases[] = {
      {"both loaded throughout", true, true, {0, 1, 0, 0, 1, 0}},
      {"nothing loaded", false, false, {0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    test::writeFile(dir.file("run.txt"), sixFinishedRuns(c.banner, c.interstitial));
    const test::ProgramResult r =
        test::runGame({"--headless", "--seed", "4", "--network", "off", "--script", dir.file("run.txt")});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<Json> dumps;
    std::istringstream in(r.out);
    // A dump is one line of JSON, so six dumps give six non-empty lines.
    for (std::string line; std::getline(in, line);)
      if (!line.empty()) dumps.push_back(Json::parse(line));
    // Stops here on a wrong number, as the loop below indexes the six expected values by dump.
    ASSERT_EQ(dumps.size(), 6u) << c.what;
    for (size_t run = 0; run < dumps.size(); ++run) {
      const Json& d = dumps[run];
      const std::string at = std::string(c.what) + ", run " + std::to_string(run + 1);
      ASSERT_EQ(d["shared"]["BasicModule.faza_Game"], 1) << at << ": the tap ended the run";
      // Code 16 marks the banner and code 3 the interstitial.
      EXPECT_EQ(count(d, "show", 16), c.banner ? 1 : 0) << at;
      EXPECT_EQ(count(d, "show", 3), c.interstitials[run]) << at;
      EXPECT_EQ(d["shared"]["BuferCJ.BannerOn"], false) << at << ": served";
      EXPECT_EQ(d["shared"]["BuferCJ.FullBannerOn"], false) << at << ": served";
      // The counter reads 1, 2, 0, 1, 2, 0 after the six runs, and the interstitial falls where it
      // reads 2. It moves on even when nothing is loaded.
      EXPECT_EQ(d["shared"]["BasicModule.otschetFullBaner"], static_cast<int>((run + 1) % 3)) << at;
    }
  }
}

}  // namespace
}  // namespace vk
