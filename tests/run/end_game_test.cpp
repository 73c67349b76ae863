#include <gtest/gtest.h>

#include <string>

#include "end_of_run_fixture.h"

namespace vk {
namespace {

using test::EndOfRun;

TEST(EndGame, TheTextOfEachCaseInBothLanguages) {
  struct Case {
    int record, distance;
    const char* language;
    const char* text;
  };
  const Case cases[] = {
      {0, 1500, "English",
       "WELL FOR A START\nYOU RODE 100 METERS\nREGULAR TRAINING WILL\nHELP IMPROVE THE RESULT\n \nTAP TO CONTINUE"},
      {1500, 1514, "English",
       "EXCELLENT RESULT !\nYOU RODE 100 METERS\nTHIS IS A NEW RECORD !\nRESULT IMPROVED BY\n0 METERS\n \nTAP TO CONTINUE"},
      {1500, 1500, "English", "GOOD RESULT !\nYOU RODE 100 METERS\nBE ATTENTIVE AND\nSET A NEW RECORD\n \nTAP TO CONTINUE"},
      {1500, 1529, "English",
       "EXCELLENT RESULT !\nYOU RODE 101 METERS\nTHIS IS A NEW RECORD !\nRESULT IMPROVED BY\n1 METERS\n \nTAP TO CONTINUE"},
      {7000, 1234, "German", "GOOD RESULT !\nYOU RODE 82 METERS\nBE ATTENTIVE AND\nSET A NEW RECORD\n \nTAP TO CONTINUE"},
      {0, 1500, "Russian",
       "НЕПЛОХО ДЛЯ НАЧАЛА\nВЫ ПРОЕХАЛИ 100 МЕТРОВ\nРЕГУЛЯРНЫЕ ТРЕНИРОВКИ\nПОМОГУТ УЛУЧШИТЬ РЕЗУЛЬТАТ\n \n"
       "НАЖМИТЕ ДЛЯ ПРОДОЛЖЕНИЯ"},
      {1500, 1514, "Ukrainian",
       "ОТЛИЧНЫЙ РЕЗУЛЬТАТ !\nВЫ ПРОЕХАЛИ 100 МЕТРОВ\nЭТО НОВЫЙ РЕКОРД !\nРЕЗУЛЬТАТ УЛУЧШЕН НА\n0 МЕТРОВ\n \n"
       "НАЖМИТЕ ДЛЯ ПРОДОЛЖЕНИЯ"},
      {1500, 1500, "Belarusian",
       "ХОРОШИЙ РЕЗУЛЬТАТ !\nВЫ ПРОЕХАЛИ 100 МЕТРОВ\nБУДЬТЕ ВНИМАТЕЛЬНЕЕ\nИ УСТАНОВИТЕ НОВЫЙ РЕКОРД\n \n"
       "НАЖМИТЕ ДЛЯ ПРОДОЛЖЕНИЯ"},
      {1500, 1529, "Ukrainian",
       "ОТЛИЧНЫЙ РЕЗУЛЬТАТ !\nВЫ ПРОЕХАЛИ 101 МЕТРОВ\nЭТО НОВЫЙ РЕКОРД !\nРЕЗУЛЬТАТ УЛУЧШЕН НА\n1 МЕТРОВ\n \n"
       "НАЖМИТЕ ДЛЯ ПРОДОЛЖЕНИЯ"},
  };
  for (const Case& c : cases) {
    EndOfRun e;
    e.bm().Lanquage = c.language;
    e.over(c.record, c.distance);
    e.frames(1);
    ASSERT_TRUE(e.text().shown);
    EXPECT_TRUE(e.glass());
    EXPECT_EQ(e.text().text, c.text) << c.record << " and " << c.distance << " in " << c.language;
    e.frames(30);
    EXPECT_EQ(e.text().text, c.text) << "the case holds until the tap";
  }
}

TEST(EndGame, TheTextIsLaidOutAt70PercentOfTheHeight) {
  EndOfRun e(1080, 2400);
  EXPECT_EQ(e.text().fontSize, 60);
  EXPECT_FLOAT_EQ(e.text().pixelOffset.x, 540);
  EXPECT_FLOAT_EQ(e.text().pixelOffset.y, 1680);
}

// Each stage of a run's end shows its own items: the explosion while it
// plays, the stars once it has played, the text with its glass once the car
// also stands.
TEST(EndGame, EachStageOfTheWreckShowsItsOwnItems) {
  struct Case {
    const char* what;
    int phase, condition, counter;
    float speed;
    bool explosion, stars, text;
  };
  const Case cases[] = {
      {"the wreck", 2, 0, 0, 500, true, false, false},
      {"the explosion's last picture", 2, 0, 14, 0, true, false, false},
      {"played, still sliding", 2, 0, 15, 50, false, true, false},
      {"over", 2, 0, 15, 0, false, true, true},
      {"one point left", 2, 1, 15, 0, false, false, false},
      {"one point left, standing", 2, 1, 0, 0, false, false, false},
      {"a wreck in the menu", 1, 0, 15, 0, false, false, false},
      {"in the menu before the explosion", 1, 0, 0, 0, false, false, false},
  };
  for (const Case& c : cases) {
    EndOfRun e;
    e.over(0, 1500);
    e.bm().faza_Game = c.phase;
    e.bm().isprCar = c.condition;
    e.shared.Vzriv.frame_Vzriv = c.counter;
    e.bm().speedCar = c.speed;
    e.frames(1, 0.01f);
    EXPECT_EQ(e.explosion(), c.explosion) << c.what;
    EXPECT_EQ(e.stars(), c.stars) << c.what;
    EXPECT_EQ(e.text().shown, c.text) << c.what;
    EXPECT_EQ(e.glass(), c.text) << c.what;
  }
}

// The tap stores a beaten record of the car type in use (an equal distance
// beats nothing) and starts the next run's distance from 0; the menu comes.
TEST(EndGame, TheTapStoresABeatenRecordAndGoesToTheMenu) {
  struct Case {
    int type, record, distance;
    int recordAfter, distanceAfter;
    bool saved;
  };
  const Case cases[] = {
      {1, 0, 1500, 1500, 0, true},       {1, 1500, 1514, 1514, 0, true}, {1, 1500, 1500, 1500, 1500, false},
      {1, 1500, 1529, 1529, 0, true},    {3, 200, 900, 900, 0, true},    {4, 5000, 300, 5000, 300, false},
  };
  for (const Case& c : cases) {
    EndOfRun e;
    e.bm().tipCar = c.type;
    e.bm().ocenka = 10;  // the rating prompt's count asks for no save
    e.over(c.record, c.distance);
    e.frames(1);
    e.tap();
    EXPECT_EQ(*e.bm().recordFor(c.type), c.recordAfter) << c.record << " and " << c.distance;
    EXPECT_EQ(e.bm().proDistance, c.distanceAfter);
    EXPECT_EQ(e.bm().saveDan, c.saved);
    for (int other = 1; other <= 4; ++other)
      if (other != c.type) {
        EXPECT_EQ(*e.bm().recordFor(other), 0) << "type " << other;
      }
    EXPECT_EQ(e.bm().faza_Game, game::kMenuPhase);
    e.frames(1);
    EXPECT_FALSE(e.text().shown);
    EXPECT_FALSE(e.glass());
  }
}

TEST(EndGame, TheTapCountsFinishedRunsForTheRatingPromptUpTo5) {
  struct Case {
    int before, after;
    bool saved;
  };
  for (const Case c : {Case{0, 1, true}, Case{4, 5, true}, Case{5, 5, false}, Case{10, 10, false}}) {
    EndOfRun e;
    e.bm().ocenka = c.before;
    e.over(1500, 1500);
    e.frames(1);
    e.tap();
    EXPECT_EQ(e.bm().ocenka, c.after) << c.before;
    EXPECT_EQ(e.bm().saveDan, c.saved) << c.before;
  }
}

// The count of finished runs goes 1, 2, 0, 1, 2, 0 ...; an interstitial is
// asked for at 2, when one is loaded at that moment.
TEST(EndGame, AnInterstitialAfterThe2ndAnd5thFinishedRunWhenOneIsLoaded) {
  struct Case {
    const char* what;
    bool loaded[6];
    bool requested[6];
  };
  const Case cases[] = {
      {"always loaded", {true, true, true, true, true, true}, {false, true, false, false, true, false}},
      {"none at the 2nd", {true, false, true, true, true, true}, {false, false, false, false, true, false}},
      {"none at all", {false, false, false, false, false, false}, {false, false, false, false, false, false}},
  };
  const int counts[6] = {1, 2, 0, 1, 2, 0};
  for (const Case& c : cases) {
    EndOfRun e;
    for (int run = 0; run < 6; ++run) {
      e.shared.BuferCJ.FullBannerZagr = c.loaded[run];
      e.shared.BuferCJ.FullBannerOn = false;  // as the advertising script serves it
      e.over(1500, 1500);
      e.frames(1);
      e.tap();
      EXPECT_EQ(e.bm().otschetFullBaner, counts[run]) << c.what << ", run " << run + 1;
      EXPECT_EQ(e.shared.BuferCJ.FullBannerOn, c.requested[run]) << c.what << ", run " << run + 1;
      e.frames(1);
    }
  }
}

// A count set from outside (a script's set) beyond its round starts the
// round again, at the largest int too, where one more would overflow.
TEST(EndGame, ACountOfFinishedRunsBeyondItsRoundStartsAgain) {
  struct Case {
    int before;
    int after;
  };
  const Case cases[] = {{2, 0}, {3, 0}, {2147483647, 0}, {-5, -4}};
  for (const Case& c : cases) {
    EndOfRun e;
    e.bm().otschetFullBaner = c.before;
    e.over(1500, 1500);
    e.frames(1);
    e.tap();
    EXPECT_EQ(e.bm().otschetFullBaner, c.after) << c.before;
  }
}

// The held pointer counts, strictly above 0.4 of the height, also one that
// rests there already when the screen comes up; the steering zone and the
// rating prompt's button lie below.
TEST(EndGame, TheTapActsOnlyAbove40PercentOfTheHeight) {
  struct Case {
    int w, h;
    float y;
    bool ends;
  };
  const Case cases[] = {
      {480, 800, 320.0f, false},    {480, 800, 320.5f, true},   {480, 800, 100.0f, false},
      {480, 800, 799.5f, true},     {1080, 2400, 960.0f, false}, {1080, 2400, 960.5f, true},
      {1080, 2400, 600.0f, false},
  };
  for (const Case& c : cases) {
    EndOfRun e(c.w, c.h);
    e.over(0, 1500);
    e.frames(1);
    e.tapAt(0.5f * c.w, c.y);
    EXPECT_EQ(e.bm().faza_Game, c.ends ? game::kMenuPhase : game::kRunPhase) << c.w << "x" << c.h << " at " << c.y;
  }

  EndOfRun resting;
  resting.input.pointerDown(240, 500);
  resting.frames(5);
  resting.over(0, 1500);
  resting.frames(1);
  EXPECT_EQ(resting.bm().faza_Game, game::kMenuPhase) << "a finger already there acts in the first frame";
  EXPECT_EQ(resting.bm().recordDistance1, 1500);
}

// A car type outside 1 ... 4 has no record: the text stays as it was and
// nothing is stored, but the run still counts and ends.
TEST(EndGame, ACarTypeWithoutARecordKeepsTheTextAndStoresNothing) {
  EndOfRun e;
  e.over(0, 1500);
  e.frames(1);
  const std::string before = e.text().text;
  e.bm().tipCar = 7;
  e.bm().proDistance = 9000;
  e.frames(1);
  EXPECT_EQ(e.text().text, before);
  e.tap();
  EXPECT_EQ(e.bm().proDistance, 9000);
  EXPECT_EQ(e.bm().recordDistance1, 0);
  EXPECT_EQ(e.bm().ocenka, 1);
  EXPECT_EQ(e.bm().faza_Game, game::kMenuPhase);
}

}  // namespace
}  // namespace vk
