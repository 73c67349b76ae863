#include "app/option_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"

namespace vk::app {
namespace {

std::optional<Options> commandLine(std::vector<std::string> args, std::string& err) {
  args.insert(args.begin(), "vurmakline");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  int code = -1;
  testing::internal::CaptureStderr();
  auto o = parseOptions(static_cast<int>(argv.size()), argv.data(), code);
  err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, o ? 0 : 2);
  return o;
}

bool sameValues(const Options& a, const Options& b) {
  return a.width == b.width && a.height == b.height && a.sizeGiven == b.sizeGiven && a.dt == b.dt &&
         a.frames == b.frames && a.framesGiven == b.framesGiven && a.seed == b.seed && a.language == b.language &&
         a.network == b.network;
}

// Every option that takes a value, as the desktop's command line reads it and
// as the page's scripted mode does through the same reader: a value is taken
// by both with the same result, or refused by both with the same message.
TEST(OptionReader, TheCommandLineAndTheReaderTakeAndRefuseTheSameValues) {
  const std::string dtRange = "expected a number of seconds from 0.0001 to 1, not '";
  const std::string framesRange = "expected a whole number of frames from 1 to 100000000, not '";
  const std::string seedRange = "expected a whole number from 0 to 18446744073709551615, not '";
  const std::string sizeShape = "expected WIDTHxHEIGHT such as 480x800, each from 64 to 16384, not '";
  struct Case {
    std::string name, value;
    std::string says;  // empty: taken
  };
  const Case cases[] = {
      // good, at and inside the edges of the range
      {"--screen", "480x800", ""},
      {"--screen", "64x16384", ""},
      {"--size", "1080x1920", ""},
      {"--dt", "0.016666666666666666", ""},
      {"--dt", "0.0001", ""},
      {"--dt", "1", ""},
      {"--dt", "1e-2", ""},
      {"--frames", "1", ""},
      {"--frames", "100000000", ""},
      {"--frames", "010", ""},
      {"--seed", "0", ""},
      {"--seed", "18446744073709551615", ""},
      {"--lang", "Fran\xc3\xa7" "ais", ""},
      {"--network", "on", ""},
      {"--network", "off", ""},
      // not a number
      {"--screen", "480", sizeShape + "480'"},
      {"--screen", "abcx800", sizeShape + "abcx800'"},
      {"--screen", "0x1e0x800", sizeShape + "0x1e0x800'"},
      {"--dt", "fast", dtRange + "fast'"},
      {"--dt", "0x1p-6", dtRange + "0x1p-6'"},
      {"--dt", "1/60", dtRange + "1/60'"},
      {"--frames", "1e3", framesRange + "1e3'"},
      {"--frames", " 5", framesRange + " 5'"},
      {"--seed", "+5", seedRange + "+5'"},
      {"--seed", "0x10", seedRange + "0x10'"},
      {"--lang", "\xff", "not UTF-8 text (byte 0xff at column 1)"},
      {"--network", "maybe", "maybe not in {on,off}"},
      // not finite
      {"--dt", "nan", dtRange + "nan'"},
      {"--dt", "inf", dtRange + "inf'"},
      {"--dt", "-inf", dtRange + "-inf'"},
      {"--dt", "1e400", dtRange + "1e400'"},
      {"--frames", "nan", framesRange + "nan'"},
      // out of range
      {"--screen", "63x800", sizeShape + "63x800'"},
      {"--screen", "480x16385", sizeShape + "480x16385'"},
      {"--screen", "100000x800", sizeShape + "100000x800'"},
      {"--dt", "0", dtRange + "0'"},
      {"--dt", "1e300", dtRange + "1e300'"},
      {"--dt", "1e7", dtRange + "1e7'"},
      {"--dt", "0.00009", dtRange + "0.00009'"},
      {"--frames", "0", framesRange + "0'"},
      {"--frames", "100000001", framesRange + "100000001'"},
      {"--frames", "99999999999999999999", framesRange + "99999999999999999999'"},
      {"--seed", "-1", seedRange + "-1'"},
      {"--seed", "18446744073709551616", seedRange + "18446744073709551616'"},
      {"--lang", "", "must not be empty"},
      // a message quotes at most 60 bytes
      {"--dt", std::string(70, '9'), dtRange + std::string(60, '9') + "...'"},
  };
  for (const Case& c : cases) {
    const std::string what = c.name + " '" + c.value + "'";
    Options read;
    const std::string why = readOptionValue(c.name, c.value, read);
    EXPECT_EQ(why, c.says) << what;

    std::vector<std::string> args;
    if (c.name != "--size") args.push_back("--headless");
    args.insert(args.end(), {c.name, c.value});
    std::string err;
    const std::optional<Options> parsed = commandLine(args, err);
    if (c.says.empty()) {
      ASSERT_TRUE(parsed) << what << ": " << err;
      EXPECT_TRUE(sameValues(*parsed, read)) << what;
    } else {
      EXPECT_FALSE(parsed) << what;
      EXPECT_EQ(err.rfind("vurmakline: " + refusedOption(c.name, c.says) + "\n", 0), 0u) << what << " -> " << err;
      EXPECT_TRUE(sameValues(read, Options())) << what << ": a refused value changed the options";
    }
  }
}

TEST(OptionReader, WhatIsTakenIsTheValueWritten) {
  Options o;
  EXPECT_EQ(readOptionValue("--screen", "1080x2400", o), "");
  EXPECT_EQ(readOptionValue("--dt", "0.02", o), "");
  EXPECT_EQ(readOptionValue("--frames", "0030", o), "");
  EXPECT_EQ(readOptionValue("--seed", "18446744073709551615", o), "");
  EXPECT_EQ(readOptionValue("--lang", "Russian", o), "");
  EXPECT_EQ(readOptionValue("--network", "off", o), "");
  EXPECT_EQ(o.width, 1080);
  EXPECT_EQ(o.height, 2400);
  EXPECT_TRUE(o.sizeGiven);
  EXPECT_DOUBLE_EQ(*o.dt, 0.02);
  EXPECT_EQ(o.frames, 30);
  EXPECT_TRUE(o.framesGiven);
  EXPECT_EQ(*o.seed, UINT64_MAX);
  EXPECT_EQ(*o.language, "Russian");
  EXPECT_FALSE(*o.network);
}

TEST(OptionReader, AnOptionWithoutAValueIsNotRead) {
  for (const char* name : {"--headless", "--script", "--data-dir", "dt", ""}) {
    Options o;
    EXPECT_EQ(readOptionValue(name, "1", o), "not an option that takes a value") << name;
  }
}

}  // namespace
}  // namespace vk::app
