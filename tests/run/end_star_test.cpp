#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "end_of_run_fixture.h"
#include "run/end_star.h"

namespace vk {
namespace {

using test::EndOfRun;

game::EndStar& rating(EndOfRun& e) { return e.script<game::EndStar>("EndStar"); }

TEST(EndStar, StarsByHowFarTheRecordWasBeaten) {
  struct Case {
    int record, distance;
    int stars, metres;
  };
  const Case cases[] = {
      {0, 1500, 0, 0},           {3000, 3000, 0, 0},        {3000, 2000, 0, 0},
      {3000, 3001, 1, 0},        {3000, 3000 + 1499, 1, 99}, {3000, 3000 + 1500, 2, 100},
      {3000, 3000 + 2999, 2, 199}, {3000, 3000 + 3000, 3, 200}, {3000, 3000 + 5249, 3, 349},
      {3000, 3000 + 5250, 4, 350}, {3000, 3000 + 7499, 4, 499}, {3000, 3000 + 7500, 5, 500},
      {3000, 10500, 5, 500},
  };
  for (const Case& c : cases) {
    EndOfRun e;
    e.over(c.record, c.distance);
    e.frames(200);  // 4 s: every star has come
    EXPECT_EQ(rating(e).Col_Star, c.stars) << c.record << " and " << c.distance;
    EXPECT_EQ(rating(e).Dob_Distance, c.metres) << c.record << " and " << c.distance;
    EXPECT_EQ(e.spriteName("EndStar"), "Star" + std::to_string(c.stars));
    EXPECT_EQ(e.sounds("DingStar"), c.stars) << "a chime a star";
  }
}

// Frames of 1/64 s add up exactly: the first star in the frame that passes
// 1.3 s (the 84th, counting the one that shows the rating), each further
// one 0.3 s later (20 frames); the chime with each, unless sound is off.
TEST(EndStar, TheFirstStarAfter1Point3SecondsTheOthers0Point3SecondsApart) {
  for (int soundOn : {1, 0}) {
    EndOfRun e;
    e.bm().soundOn = soundOn;
    e.over(3000, 3000 + 7500);
    std::vector<int> arrivals;
    for (int frame = 1; frame <= 250; ++frame) {
      const int before = rating(e).Pok_Star;
      e.frames(1, 1.0f / 64);
      if (frame == 1) {
        EXPECT_TRUE(e.stars());
      }
      const int now = rating(e).Pok_Star;
      ASSERT_LE(now - before, 1) << "frame " << frame;
      if (now > before) arrivals.push_back(frame);
      EXPECT_EQ(e.spriteName("EndStar"), "Star" + std::to_string(now));
    }
    EXPECT_EQ(arrivals, (std::vector<int>{84, 104, 124, 144, 164}));
    EXPECT_EQ(e.sounds("DingStar"), soundOn == 1 ? 5 : 0);
  }
}

// The rating shows as soon as the explosion has played, whether the car
// still slides or not, and is worked out once: a car that passes the record
// after that gets no stars for it.
TEST(EndStar, RatedOnceWhenTheExplosionEndsWhileTheCarMaySlideOn) {
  EndOfRun e;
  e.over(3000, 2900);
  e.bm().speedCar = 50;
  e.frames(1);
  EXPECT_TRUE(e.stars());
  EXPECT_FALSE(e.text().shown);
  e.bm().proDistance = 9000;
  e.bm().speedCar = 0;
  e.frames(150);
  EXPECT_EQ(rating(e).Col_Star, 0);
  EXPECT_EQ(e.spriteName("EndStar"), "Star0");
  EXPECT_TRUE(e.text().shown);
  EXPECT_EQ(e.sounds("DingStar"), 0);
}

// Each run starts its count anew: stars of the last run do not carry over.
TEST(EndStar, EachRunCountsItsStarsFromNone) {
  EndOfRun e;
  e.over(3000, 10500);
  e.frames(200);
  ASSERT_EQ(e.spriteName("EndStar"), "Star5");
  e.bm().faza_Game = game::kMenuPhase;
  e.frames(1);
  EXPECT_FALSE(e.stars());
  e.over(3000, 4500);
  e.frames(1);
  EXPECT_EQ(e.spriteName("EndStar"), "Star0");
  e.frames(100);
  EXPECT_EQ(e.spriteName("EndStar"), "Star2");
}

}  // namespace
}  // namespace vk
