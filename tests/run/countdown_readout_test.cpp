#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "run/text_distance.h"
#include "run_fixture.h"

namespace vk {
namespace {

using test::RunGame;
using test::TestGameOptions;

TEST(Countdown, Reads3Then2Then1AndHides) {
  RunGame g;
  g.pressStart(0.02f);  // the countdown already counts in the start frame
  EXPECT_FLOAT_EQ(g.bm().timeStart, 2.98f);
  EXPECT_TRUE(g.label("OtschetStart").shown);
  EXPECT_EQ(g.label("OtschetStart").text, "3");

  // Frames of 0.02 s counted from the start frame, and what shows after them.
  struct Check {
    int frame;
    bool shown;
    const char* text;
  };
  // 150 frames make 3 seconds; summing 0.02 leaves a trace of time for one
  // more frame, and the frame after the one that reaches 0 hides the label.
  const Check checks[] = {{49, true, "3"},  {51, true, "2"},  {99, true, "2"},
                          {101, true, "1"}, {150, true, "1"}, {152, false, "1"}};
  int frame = 1;
  for (const Check& c : checks) {
    g.frames(c.frame - frame, 0.02f);
    frame = c.frame;
    EXPECT_EQ(g.label("OtschetStart").shown, c.shown) << "frame " << c.frame;
    EXPECT_EQ(g.label("OtschetStart").text, c.text) << "frame " << c.frame;
  }
  EXPECT_FLOAT_EQ(g.bm().timeStart, 0);
}

TEST(Countdown, AtExactlyTwoSecondsLeftItReads2) {
  RunGame g;
  g.pressStart(0.5f);  // 2.5 left
  g.frames(1, 0.5f);
  EXPECT_FLOAT_EQ(g.bm().timeStart, 2.0f);
  EXPECT_EQ(g.label("OtschetStart").text, "2");
}

TEST(Countdown, ALongFrameEndsItAtZeroKeepingTheLastNumberForThatFrame) {
  RunGame g;
  g.pressStart(0.02f);
  g.bm().timeStart = 0.3f;
  g.frames(1, 0.02f);
  EXPECT_EQ(g.label("OtschetStart").text, "1");
  g.frames(1, 0.5f);
  EXPECT_FLOAT_EQ(g.bm().timeStart, 0);
  EXPECT_EQ(g.label("OtschetStart").text, "1");
  EXPECT_TRUE(g.label("OtschetStart").shown);
  g.frames(1, 0.02f);
  EXPECT_FALSE(g.label("OtschetStart").shown);
}

// A countdown set far beyond its 3 seconds shows the largest int it can.
TEST(Countdown, AHugeCountdownReadsTheLargestInt) {
  struct Case {
    float timeStart;
    const char* text;
  };
  const Case cases[] = {{3e38f, "2147483647"}, {2.5e9f, "2147483647"}, {1e9f, "1000000000"}};
  for (const Case& c : cases) {
    RunGame g;
    g.pressStart();
    g.bm().timeStart = c.timeStart;
    g.frames(1);
    EXPECT_EQ(g.label("OtschetStart").text, c.text) << c.timeStart;
  }
}

TEST(Countdown, FontScalesWithTheScreensHeight) {
  struct Case {
    int w, h, countdown, readout;
  };
  for (const Case c : {Case{480, 800, 100, 18}, Case{1080, 2400, 300, 54}, Case{1080, 1920, 240, 43}}) {
    TestGameOptions o;
    o.screenW = c.w;
    o.screenH = c.h;
    RunGame g(o);
    EXPECT_EQ(g.label("OtschetStart").fontSize, c.countdown) << c.w << "x" << c.h;
    EXPECT_EQ(g.label("TextDistance").fontSize, c.readout) << c.w << "x" << c.h;
  }
}

TEST(Readout, ShownOnlyInARun) {
  RunGame g;
  EXPECT_FALSE(g.label("TextDistance").shown);
  EXPECT_FALSE(g.label("OtschetStart").shown);
  g.pressStart();
  EXPECT_TRUE(g.label("TextDistance").shown);
  EXPECT_EQ(g.label("TextDistance").text, "0 km/h  DRIVEN - 0 m");
  g.bm().faza_Game = 1;
  g.frames(1);
  EXPECT_FALSE(g.label("TextDistance").shown);
  EXPECT_FALSE(g.label("OtschetStart").shown);
}

// The read-out is written anew in every frame, also while the dialog holds the
// run still, so each case sets its values with the run paused.
TEST(Readout, SpeedInKmhRoundedUpAndWholeMetresInEitherLanguage) {
  struct Case {
    const char* language;
    float speed;
    int distance;
    const char* text;
  };
  const Case cases[] = {
      {"English", 300, 1500, "73 km/h  DRIVEN - 100 m"},
      {"English", 800, 0, "193 km/h  DRIVEN - 0 m"},
      {"English", 0, 29, "0 km/h  DRIVEN - 1 m"},
      {"English", 0, 14, "0 km/h  DRIVEN - 0 m"},
      {"English", -20, 30, "-4 km/h  DRIVEN - 2 m"},
      {"English", -2, 0, "0 km/h  DRIVEN - 0 m"},
      {"Belarusian", 300, 1500, "73 км/ч  ПРОЕХАЛ - 100 м"},
      {"Russian", 4.2f, 15, "2 км/ч  ПРОЕХАЛ - 1 м"},
      {"Ukrainian", 800, 150000, "193 км/ч  ПРОЕХАЛ - 10000 м"},
      {"russian", 300, 1500, "73 km/h  DRIVEN - 100 m"},
      {"", 300, 1500, "73 km/h  DRIVEN - 100 m"},
  };
  std::unique_ptr<RunGame> g;
  for (const Case& c : cases) {
    if (!g || g->bm().Lanquage != c.language) {
      TestGameOptions o;
      o.language = c.language;
      g = std::make_unique<RunGame>(o);
      g->pressStart();
      g->bm().opros_Stop = true;
    }
    g->bm().speedCar = c.speed;
    g->bm().proDistance = c.distance;
    g->frames(1);
    EXPECT_EQ(g->label("TextDistance").text, c.text) << c.language << " " << c.speed << " " << c.distance;
  }
}

// Speeds beyond what km/h fits in an int read at its limits, NaN as 0.
TEST(Readout, SpeedsBeyondAnIntReadAtItsLimits) {
  struct Case {
    float speed;
    int distance;
    const char* text;
  };
  const Case cases[] = {
      {-3.4e38f, std::numeric_limits<int>::min(), "-2147483648 km/h  DRIVEN - -143165576 m"},
      {3.4e38f, std::numeric_limits<int>::max(), "2147483647 km/h  DRIVEN - 143165576 m"},
      {INFINITY, 0, "2147483647 km/h  DRIVEN - 0 m"},
      {NAN, 15, "0 km/h  DRIVEN - 1 m"},
  };
  for (const Case& c : cases) EXPECT_EQ(game::TextDistance::readout(c.speed, c.distance, false), c.text) << c.speed;
}

}  // namespace
}  // namespace vk
