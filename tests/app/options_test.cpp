#include "app/options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/option_reader.h"

namespace vk::app {
namespace {

std::optional<Options> parse(std::vector<std::string> args, int& code) {
  args.insert(args.begin(), "vurmakline");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  return parseOptions(static_cast<int>(argv.size()), argv.data(), code);
}

TEST(Options, HeadlessOptionsAreRead) {
  int code = -1;
  auto o = parse({"--headless", "--screen", "1080x2400", "--dt", "0.02", "--frames", "30", "--seed", "5",
                  "--lang", "Russian", "--network", "off", "--shuffle-order", "--demo-ads"},
                 code);
  ASSERT_TRUE(o);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(o->headless);
  EXPECT_EQ(o->width, 1080);
  EXPECT_EQ(o->height, 2400);
  EXPECT_DOUBLE_EQ(*o->dt, 0.02);
  EXPECT_EQ(o->frames, 30);
  EXPECT_EQ(*o->seed, 5u);
  EXPECT_EQ(*o->language, "Russian");
  EXPECT_FALSE(*o->network);
  EXPECT_TRUE(o->shuffleOrder);
  EXPECT_TRUE(o->demoAds);
}

TEST(Options, WindowOptionsAreRead) {
  int code = -1;
  auto o = parse({"--size", "1080x1920", "--frames", "600", "--report-start", "--data-dir", "/tmp/d",
                  "--cache-dir", "/tmp/c"},
                 code);
  ASSERT_TRUE(o);
  EXPECT_EQ(code, 0);
  EXPECT_FALSE(o->headless);
  EXPECT_EQ(o->width, 1080);
  EXPECT_EQ(o->height, 1920);
  EXPECT_EQ(o->frames, 600);
  EXPECT_TRUE(o->reportStart);
  EXPECT_EQ(*o->dataDir, "/tmp/d");
  EXPECT_EQ(*o->cacheDir, "/tmp/c");
  EXPECT_FALSE(o->noCache);
}

TEST(Options, TheStartIsReportedOnlyWhenAsked) {
  int code = -1;
  auto o = parse({"--no-cache"}, code);
  ASSERT_TRUE(o);
  EXPECT_FALSE(o->reportStart);
  EXPECT_TRUE(o->noCache);
  EXPECT_FALSE(o->cacheDir);
}

TEST(Options, BadOptionsAndValuesExitWithStatusTwo) {
  const std::vector<std::vector<std::string>> bad = {
      {"--no-such-option"},
      {"--size", "480"},
      {"--size", "10x10"},
      {"--size", "480x800x2"},
      {"--headless", "--screen", "abcx800"},
      {"--headless", "--dt", "0"},
      {"--headless", "--dt", "fast"},
      {"--frames", "-3"},
      {"--network", "maybe"},
      {"--seed", "minus"},
      {"--headless", "--size", "480x800"},
      {"--screen", "480x800"},
      {"--script", "/no/such/file.txt", "--headless"},
      {"--lang", ""},
      {"--headless", "--fullscreen"},
      {"--headless", "--report-start"},
      {"--cache-dir", ""},
      {"--cache-dir", "/tmp/pictures", "--no-cache"},
      {"--assets", ""},
  };
  for (const auto& args : bad) {
    int code = -1;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(parse(args, code)) << args[0];
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2) << args[0];
    EXPECT_NE(err.find("vurmakline:"), std::string::npos) << err;
  }
}

// Numbers are read as decimal, as a script's are: a leading 0 is no octal
// and 0x no hexadecimal, and what is not a whole number says so.
TEST(Options, NumbersAreDecimalOnly) {
  struct Case {
    std::vector<std::string> args;
    long frames;        // as read (0: not given)
    std::uint64_t seed;  // as read, where not 0
    const char* says;   // the message of a refused one
  };
  const Case cases[] = {
      {{"--frames", "010"}, 10, 0, nullptr},
      {{"--frames", "0010"}, 10, 0, nullptr},
      {{"--frames", "0x10"}, 0, 0, "--frames: expected a whole number of frames from 1 to 100000000, not '0x10'"},
      {{"--frames", "1e3"}, 0, 0, "--frames: expected a whole number of frames from 1 to 100000000, not '1e3'"},
      {{"--frames", "100000001"}, 0, 0,
       "--frames: expected a whole number of frames from 1 to 100000000, not '100000001'"},
      {{"--frames", " 5"}, 0, 0, "--frames: expected a whole number of frames from 1 to 100000000, not ' 5'"},
      {{"--seed", "010"}, 0, 10, nullptr},
      {{"--seed", "0x10"}, 0, 0, "--seed: expected a whole number from 0 to 18446744073709551615, not '0x10'"},
      {{"--seed", "+5"}, 0, 0, "--seed: expected a whole number from 0 to 18446744073709551615, not '+5'"},
      {{"--dt", "0x1p-6"}, 0, 0, "--dt: expected a number of seconds from 0.0001 to 1, not '0x1p-6'"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    int code = -1;
    testing::internal::CaptureStderr();
    const auto o = parse(args, code);
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string what = c.args[0] + " " + c.args[1];
    if (!c.says) {
      ASSERT_TRUE(o) << what << ": " << err;
      EXPECT_EQ(o->frames, c.frames) << what;
      if (c.seed) {
        EXPECT_EQ(o->seed, c.seed) << what;
      }
    } else {
      EXPECT_FALSE(o) << what;
      EXPECT_EQ(code, 2) << what;
      EXPECT_NE(err.find(std::string("vurmakline: ") + c.says), std::string::npos) << what << " -> " << err;
    }
  }
}

TEST(Options, AMessageNamesTheBadOption) {
  int code = -1;
  testing::internal::CaptureStderr();
  parse({"--network", "maybe"}, code);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("--network"), std::string::npos) << err;
}

TEST(Options, SizesParse) {
  int w = 0, h = 0;
  EXPECT_TRUE(parseSize("480x800", w, h));
  EXPECT_EQ(w, 480);
  EXPECT_EQ(h, 800);
  EXPECT_FALSE(parseSize("480X800", w, h));
  EXPECT_FALSE(parseSize("x800", w, h));
  EXPECT_FALSE(parseSize("63x800", w, h));
  EXPECT_FALSE(parseSize("480x99999", w, h));
  EXPECT_FALSE(parseSize("480x800 ", w, h));
}

}  // namespace
}  // namespace vk::app
