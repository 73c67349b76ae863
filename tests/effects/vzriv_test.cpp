#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "effects_fixture.h"

namespace vk {
namespace {

using test::Effects;

std::string picture(int n) { return "vzriv_" + std::to_string(n); }

// Whatever the frame rate: the first picture at once, then one picture a
// frame at most, each after at least 0.07 s (the first frame at which that
// much has gathered), the sound with the second picture, the last picture
// for one frame, and the counter left at 15.
TEST(Vzriv, PlaysSixteenPicturesOfAtLeast70MillisecondsOnce) {
  struct Case {
    float dt;
    int framesAPicture;  // the first frame at which 0.07 s have gathered
  };
  for (const Case c : {Case{1.0f / 60, 5}, Case{1.0f / 64, 5}, Case{0.05f, 2}, Case{0.2f, 1}}) {
    SCOPED_TRACE(testing::Message() << "frames of " << c.dt << " s");
    Effects e;
    e.frames(3, c.dt);
    EXPECT_FALSE(e.explosion().enabled) << "an intact car";
    EXPECT_EQ(e.counter(), 0);

    e.bm().isprCar = 0;
    e.frames(1, c.dt);
    ASSERT_TRUE(e.explosion().enabled);
    // A frame of 0.07 s or more already shows the second picture.
    EXPECT_EQ(e.spriteName("Vzriv"), picture(c.framesAPicture == 1 ? 1 : 0));
    EXPECT_EQ(e.sounds("Vzriv"), c.framesAPicture == 1 ? 1 : 0) << "the sound comes with the second picture";
    // Picture n comes at wrecked frame n x framesAPicture.
    int frames = 1, lastChange = 0, last = 0;
    for (;;) {
      const int now = e.counter();
      ASSERT_LE(now - last, 1) << "frame " << frames;
      // Heard from the frame of the second picture on, never before.
      EXPECT_EQ(e.sounds("Vzriv"), now >= 1 ? 1 : 0) << "picture " << now;
      if (now != last) {
        EXPECT_EQ(frames - lastChange, c.framesAPicture) << "picture " << now;
        EXPECT_EQ(e.spriteName("Vzriv"), picture(now));
        lastChange = frames;
        last = now;
      }
      if (!e.explosion().enabled || frames > 200) break;
      e.frames(1, c.dt);
      ++frames;
    }
    EXPECT_EQ(e.counter(), 15);
    EXPECT_EQ(frames - lastChange, 1) << "the last picture shows for one frame";
    EXPECT_EQ(e.sounds("Vzriv"), 1);
    e.frames(100, c.dt);
    EXPECT_EQ(e.counter(), 15);
    EXPECT_FALSE(e.explosion().enabled);
    EXPECT_EQ(e.sounds("Vzriv"), 1);
  }
}

TEST(Vzriv, SoundOffPlaysNoSound) {
  Effects e;
  e.bm().soundOn = 0;
  e.bm().isprCar = 0;
  e.frames(40, 0.05f);
  EXPECT_EQ(e.counter(), 15);
  EXPECT_EQ(e.sounds("Vzriv"), 0);
}

TEST(Vzriv, FollowsTheSlidingCar) {
  Effects e;
  e.bm().isprCar = 0;
  for (float x : {0.0f, -40.0f, 120.0f}) {
    e.bm().carX = x;
    e.frames(1, 0.02f);
    EXPECT_FLOAT_EQ(e.scene.get("Vzriv").transform.x, x);
    EXPECT_FLOAT_EQ(e.scene.get("Vzriv").transform.y, -200);
  }
}

// The scripted mode may set any counter; one below 0 counts up without a
// picture of its own, and never reaches past the sixteen pictures.
TEST(Vzriv, ACounterSetBelowZeroCountsUpWithoutLeavingThePictures) {
  Effects e;
  e.bm().isprCar = 0;
  e.shared.Vzriv.frame_Vzriv = -3;
  e.frames(5, 0.1f);
  EXPECT_EQ(e.counter(), 2);
  EXPECT_EQ(e.spriteName("Vzriv"), picture(2));
}

}  // namespace
}  // namespace vk
