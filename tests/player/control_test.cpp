#include <gtest/gtest.h>

#include <cmath>

#include "player_fixture.h"

namespace vk {
namespace {

using test::Player;

// A run on the reference screen, driving at 300 with the given heading and
// steering rate; frames of 0.02 s.
struct Steering : Player {
  explicit Steering(int mode, float heading = 0, float rate = 80, int w = 480, int h = 800) : Player(w, h) {
    startRun(1, 1, mode);
    bm().speedCar = 300;
    bm().ugolPovorota = heading;
    bm().chuvUpr = rate;
  }
  float heading() { return bm().ugolPovorota; }
};

TEST(Control, ShowsThePictureOfTheModeWhereItBelongs) {
  struct Case {
    int mode;
    const char* picture;
    float y;
  };
  for (const Case c : {Case{1, "Rul", -400}, Case{2, "Strelki", -350}}) {
    Player p;
    p.startRun(1, 1, c.mode);
    EXPECT_EQ(p.spriteName("Control"), c.picture);
    EXPECT_TRUE(p.scene.get("Control").sprite()->enabled);
    EXPECT_FLOAT_EQ(p.scene.get("Control").transform.y, c.y);
    EXPECT_FLOAT_EQ(p.scene.get("Control").transform.x, 0);
    p.bm().faza_Game = game::kMenuPhase;
    p.frames(1);
    EXPECT_FALSE(p.scene.get("Control").sprite()->enabled);
  }
}

TEST(Control, TheWheelTurnsTowardsThePointersTargetAtTheSteeringRate) {
  Steering s(1);
  s.hold(0.25f, 0.1f);  // x 120: target 25
  s.frames(1);
  EXPECT_FLOAT_EQ(s.control().ugolPovorotaCel, 25);
  EXPECT_FLOAT_EQ(s.heading(), 1.6f);
  for (int f = 2; f <= 20; ++f) {
    s.frames(1);
    EXPECT_LE(s.heading(), 25) << "frame " << f;
    if (f == 15) {
      EXPECT_LT(s.heading(), 25);
    }
  }
  EXPECT_FLOAT_EQ(s.heading(), 25);
  s.frames(1);
  EXPECT_FLOAT_EQ(s.scene.get("Control").transform.rotation, 25) << "the wheel shows the target";

  s.hold(0.75f, 0.1f);  // x 360: target -25, back down without passing it
  s.frames(40);
  EXPECT_FLOAT_EQ(s.heading(), -25);
}

TEST(Control, TheWheelsTargetSpansFiftyDegreesEachWay) {
  struct Case {
    float x;
    float target;
    float heading;  // held by the car's limit
  };
  for (const Case c : {Case{0.0f, 50, 45}, Case{1.0f, -50, -45}, Case{0.5f, 0, 0}}) {
    Steering s(1, 0, 150);
    s.hold(c.x, 0.2f);
    s.frames(30);
    EXPECT_FLOAT_EQ(s.control().ugolPovorotaCel, c.target) << c.x;
    EXPECT_FLOAT_EQ(s.car().rotation, c.heading) << c.x;
  }
}

TEST(Control, ArrowsTurnFasterAsTheHeadingGrowsUpTo40) {
  struct Case {
    const char* what;
    float heading;
    float x;  // fraction of the width, in the steering zone
    int frames;
    float expected;
  };
  const Case cases[] = {
      {"left from straight ahead", 0, 0.2f, 1, 1.0f},
      {"faster at 30", 30, 0.2f, 1, 31.6f},
      {"one frame may pass 40", 39.9f, 0.2f, 1, 39.9f + 89.9f * 0.02f},
      {"the next frame sets it back", 39.9f, 0.2f, 2, 40},
      {"held at 40", 40, 0.2f, 5, 40},
      {"brought down to 40 after a knock", 44, 0.1f, 1, 40},
      {"right", 10, 0.8f, 1, 10 - 60 * 0.02f},
      {"brought up to -40", -44, 0.9f, 1, -40},
      {"between the pads", 10, 0.5f, 3, 10},
      {"the pads' inner bounds hold too", 10, 0.45f, 3, 10},
      {"right inner bound", 10, 0.55f, 3, 10},
      {"the screen's left edge is no pad", 10, 0.0f, 3, 10},
  };
  for (const Case& c : cases) {
    Steering s(2, c.heading, 50);
    s.hold(c.x, 0.1f);
    s.frames(c.frames);
    EXPECT_NEAR(s.heading(), c.expected, 1e-4f) << c.what;
  }
}

TEST(Control, APointerAboveTheBottomQuarterFreezesTheHeading) {
  for (int mode : {1, 2}) {
    for (float y : {0.25f, 0.4f, 0.9f}) {
      Steering s(mode, 20);
      s.hold(0.1f, y);
      s.frames(25);
      EXPECT_FLOAT_EQ(s.heading(), 20) << "mode " << mode << " y " << y;
      s.release();
      s.frames(10);  // back at 50 degrees a second
      EXPECT_NEAR(s.heading(), 10, 1e-4f) << "mode " << mode << " y " << y;
    }
  }
}

TEST(Control, LetGoTheHeadingReturnsToStraightAheadAt50DegreesASecond) {
  for (float from : {-10.0f, 10.0f}) {
    Steering s(1, from);
    s.frames(5);  // 0.1 s
    EXPECT_NEAR(s.heading(), from / 2, 1e-4f);
    EXPECT_FLOAT_EQ(s.control().ugolPovorotaCel, s.heading());
    s.frames(5);
    EXPECT_FLOAT_EQ(s.heading(), 0);
    s.frames(20);
    EXPECT_FLOAT_EQ(s.heading(), 0);
  }
}

TEST(Control, AStandingCarIsNotSteeredButTheWheelShowsItsTarget) {
  Steering s(1, 12);
  s.bm().speedCar = 0;
  s.control().ugolPovorotaCel = 17;
  s.hold(0.1f, 0.1f);
  s.frames(10);
  EXPECT_FLOAT_EQ(s.heading(), 12);
  EXPECT_FLOAT_EQ(s.control().ugolPovorotaCel, 17);
  EXPECT_FLOAT_EQ(s.scene.get("Control").transform.rotation, 17);
  s.release();
  s.frames(10);
  EXPECT_FLOAT_EQ(s.heading(), 12) << "no self-centring either";
}

TEST(Control, NothingSteersWhileTheStopDialogIsOpen) {
  Steering s(2, 5);
  s.bm().opros_Stop = true;
  s.hold(0.1f, 0.1f);
  s.frames(10);
  s.release();
  s.frames(10);
  EXPECT_FLOAT_EQ(s.heading(), 5);
}

TEST(Control, AtARoadEdgeTheWheelKeepsItsLastTurnUntilTheNextHold) {
  Steering s(1);
  s.hold(0.9f, 0.1f);
  s.frames(10);  // heading -16, the car drifts right
  s.release();
  s.bm().carX = 179.5f;
  s.frames(3);
  EXPECT_FLOAT_EQ(s.bm().carX, 180);
  EXPECT_FLOAT_EQ(s.heading(), 0);
  const float shown = s.control().ugolPovorotaCel;
  EXPECT_LT(shown, -10);
  s.frames(50);
  EXPECT_FLOAT_EQ(s.scene.get("Control").transform.rotation, shown);
}

TEST(Control, ASkidSoundsWhenTheHeadingChangesFasterThanTheModesThreshold) {
  struct Case {
    int mode;
    float rate;
    float dt;
    bool skids;
  };
  const Case cases[] = {
      {1, 66, 0.02f, false},  // 1.32 degrees in the frame
      {1, 67, 0.02f, true},   // 1.34
      {1, 80, 1.0f / 60, true},  // 1.333 at 60 frames a second
      {1, 79, 1.0f / 60, false},
      {2, 49, 0.02f, false},  // 0.98
      {2, 51, 0.02f, true},   // 1.02
  };
  for (const Case& c : cases) {
    Steering s(c.mode, 0, c.rate);
    s.events.clear();
    s.hold(0.01f, 0.1f);  // far left in both modes
    s.frames(1, c.dt);
    EXPECT_EQ(s.sounds("CarSkrip"), c.skids ? 1 : 0) << "mode " << c.mode << " rate " << c.rate;
  }
}

TEST(Control, OneSkidPerSpellOfQuickTurningCutAfterATenthOfASecondOfStillFrames) {
  Steering s(1, 0, 150);  // 3 degrees a frame
  s.bm().speedCar = 100;
  s.events.clear();
  // Two seconds of quick turning, the target swapping sides every 10 frames;
  // the clip (0.8 s) ends in between without starting again.
  for (int swing = 0; swing < 10; ++swing) {
    s.hold(swing % 2 == 0 ? 0.1f : 0.9f, 0.1f);
    s.frames(10);
  }
  EXPECT_EQ(s.sounds("CarSkrip"), 1);

  // Held still: the spell ends after 0.1 s.
  s.hold(0.5f, 0.5f);
  s.frames(4);
  s.hold(0.1f, 0.1f);
  s.frames(1);
  EXPECT_EQ(s.sounds("CarSkrip"), 1) << "0.08 s of still frames do not end the spell";
  s.hold(0.5f, 0.5f);
  s.frames(6);
  s.hold(0.1f, 0.1f);
  s.frames(1);
  EXPECT_EQ(s.sounds("CarSkrip"), 2) << "a new spell after the cut";

  // A sound still playing is stopped by the cut.
  const SoundSource& source = *s.scene.get("Control").sound();
  EXPECT_TRUE(source.isPlaying());
  s.hold(0.5f, 0.5f);
  s.frames(4);
  EXPECT_TRUE(source.isPlaying());
  s.frames(2);
  EXPECT_FALSE(source.isPlaying());
}

TEST(Control, NoSkidSoundWithSoundOff) {
  Steering s(1, 0, 150);
  s.bm().soundOn = 0;
  s.events.clear();
  for (int swing = 0; swing < 6; ++swing) {
    s.hold(swing % 2 == 0 ? 0.1f : 0.9f, 0.1f);
    s.frames(10);
  }
  EXPECT_EQ(s.sounds("CarSkrip"), 0);
}

// The picture is drawn for the reference width and shrinks on narrower
// screens: the wheel stays inside the screen, and each arrow pad reaches from
// the screen's side to the inner bound of its steering zone. Screens taller
// than 2:1 show 420 world units across.
TEST(Control, ThePictureFitsTheScreenAndThePadsCoverTheSteeringZones) {
  struct Screen {
    int w, h;
  };
  for (const Screen sc : {Screen{480, 800}, Screen{1080, 2400}, Screen{720, 1280}, Screen{1440, 3200}}) {
    Player p(sc.w, sc.h);
    p.startRun(1, 1, 2);
    const float halfWidth = sc.h > 2 * sc.w ? 210.0f : 400.0f * static_cast<float>(sc.w) / static_cast<float>(sc.h);
    const Transform& t = p.scene.get("Control").transform;
    EXPECT_FLOAT_EQ(t.scaleX, t.scaleY);
    EXPECT_NEAR(240 * t.scaleX, halfWidth, 1e-3f) << sc.w << "x" << sc.h << ": pads to the sides";
    EXPECT_NEAR(24 * t.scaleX, 0.05f * 2 * halfWidth, 1e-3f) << sc.w << "x" << sc.h << ": inner bounds";
    EXPECT_LE(150 * t.scaleX, halfWidth) << sc.w << "x" << sc.h << ": the wheel";
    EXPECT_GE(-350 - 45 * t.scaleY, -400) << sc.w << "x" << sc.h << ": the pads above the bottom edge";
  }
}

}  // namespace
}  // namespace vk
