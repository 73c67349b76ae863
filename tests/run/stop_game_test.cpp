/*
 * Plays whole runs up to the exit question and checks what opens it, what it freezes and where a
 * pointer answers it. The back key raises opros_Stop in the shared state, and the dialog's label
 * and backing show by the next frame. A pointer inside an answer clears the flag; yes also moves
 * faza_Game from 2, the run, to 1, the menu. Most tests start from Paused, which has already
 * driven past the countdown, while those about timing or order build a RunGame and press the key
 * themselves.
 */
#include <gtest/gtest.h>

#include "run_fixture.h"
#include "support/bound_pixels.h"

namespace vk {
namespace {

using test::RunGame;
using test::TestGameOptions;

TestGameOptions screen(int w, int h) {
  TestGameOptions o;
  o.screenW = w;
  o.screenH = h;
  return o;
}

// A run that is driving, with the dialog opened by the back key.
struct Paused : RunGame {
  explicit Paused(const TestGameOptions& o = {}) : RunGame(o) {
    pressStart();
    // The countdown takes 3 seconds, so about 1.5 seconds of driving follow and speed and distance
    // are above zero when the dialog opens.
    seconds(4.5f);
    backKey();
    frames(2);  // the flag is raised, and the dialog sees it
  }
  bool open() { return label("StopGame").shown; }
  // The pointer resting at fractions of the screen for one frame.
  void touch(float fx, float fy) {
    // Sound counts come from the event log, so it is emptied first; otherwise clicks from earlier
    // input would be added to this touch's.
    game->events().clear();
    hold(fx, fy);
    frames(1);
    release();
  }
};

TEST(StopDialog, TheBackKeyPausesTheRunAndShowsTextAndBacking) {
  Paused g;
  EXPECT_TRUE(g.bm().opros_Stop);
  EXPECT_TRUE(g.open());
  EXPECT_TRUE(g.sprite("StopGame").enabled);
  EXPECT_EQ(g.label("StopGame").text, "EXIT IN MENU\n\nYES       NO");
}

TEST(StopDialog, TextsForTheThreeRussianLanguages) {
  for (const char* language : {"Russian", "Ukrainian", "Belarusian"}) {
    TestGameOptions o;
    o.language = language;
    Paused g(o);
    EXPECT_EQ(g.label("StopGame").text, "ВЫЙТИ В МЕНЮ\n\nДА       НЕТ") << language;
  }
}

TEST(StopDialog, EverythingOfTheRunHoldsStillWhileItIsOpen) {
  Paused g;
  // A turned wheel recovers to 0 when let go and follows a held pointer, so an angle that stays at
  // 20 shows that neither happens during the pause.
  g.bm().ugolPovorota = 20;
  g.frames(1);
  const game::BasicModuleState before = g.bm();
  const float road = g.shared().Doroga.Element_D1Y;
  g.hold(0.1f, 0.1f);  // steering, outside the answers
  g.seconds(1);
  g.release();
  EXPECT_FLOAT_EQ(g.bm().speedCar, before.speedCar);
  EXPECT_EQ(g.bm().proDistance, before.proDistance);
  EXPECT_FLOAT_EQ(g.bm().carX, before.carX);
  EXPECT_FLOAT_EQ(g.bm().ugolPovorota, 20);
  EXPECT_FLOAT_EQ(g.shared().Doroga.Element_D1Y, road);
  EXPECT_FALSE(g.scene().get("CarSound").sound()->isPlaying());
  EXPECT_TRUE(g.open());
}

TEST(StopDialog, AnswersActOnlyStrictlyInsideTheirZones) {
  enum Answer { None, Yes, No };
  struct Case {
    const char* where;
    float x, y;
    Answer answer;
  };
  const Case cases[] = {
      {"yes", 0.35f, 0.48f, Yes},
      {"no", 0.65f, 0.48f, No},
      {"half the width", 0.5f, 0.48f, None},
      {"left bound of yes", 0.2f, 0.48f, None},
      {"right bound of no", 0.8f, 0.48f, None},
      {"lower bound", 0.35f, 0.42f, None},
      {"upper bound", 0.65f, 0.55f, None},
      {"just inside below", 0.35f, 0.4201f, Yes},
      {"just inside above", 0.65f, 0.5499f, No},
      {"on the title", 0.5f, 0.6f, None},
      {"in the steering zone", 0.3f, 0.1f, None},
  };
  for (const TestGameOptions& o : {screen(480, 800), screen(1080, 2400)}) {
    Paused g(o);
    for (const Case& c : cases) {
      g.touch(c.x, c.y);
      // Any answer closes the question, so the flag must survive exactly in the cases that expect
      // None.
      EXPECT_EQ(g.bm().opros_Stop, c.answer == None) << c.where << " " << o.screenW;
      EXPECT_EQ(g.bm().faza_Game, c.answer == Yes ? 1 : 2) << c.where << " " << o.screenW;
      EXPECT_EQ(g.sounds("clickSound"), c.answer == None ? 0 : 1) << c.where << " " << o.screenW;
      // Back to a paused run for the next case.
      if (g.bm().faza_Game == 1) {
        // After a yes, the dialog needs one more frame to disappear before a new run starts; the 4
        // seconds then outlast the countdown. The flag is down by now, so the next block reopens
        // the dialog, as it does after a no.
        g.frames(1);
        g.pressStart();
        g.seconds(4);
      }
      if (!g.bm().opros_Stop) {
        g.backKey();
        g.frames(2);
      }
      ASSERT_TRUE(g.open());
    }
  }
}

TEST(StopDialog, AnswersActOnAPointerInsideThemAndNotOnTheirBounds) {
  struct Answer {
    const char* what;
    test::Span x;
  };
  // Spans are percentages of the screen: at 480x800 yes covers x from 96 to 240 and y from 336 to
  // 440, and x = 240 belongs to neither answer.
  const Answer answers[] = {{"yes", {20, 50}}, {"no", {50, 80}}};
  const test::Span y{42, 55};
  for (const auto& [w, h] : {std::pair{480, 800}, {720, 1280}, {1080, 1920}, {1080, 2400}}) {
    for (const Answer& a : answers) {
      for (const test::BoundPoint& p : test::boundPoints(a.x, y, w, h)) {
        // A new game for each point, since an inside point closes the dialog and would spoil the
        // next check.
        Paused g(screen(w, h));
        g.input.pointerDown(p.x, p.y);
        g.frames(1);
        EXPECT_EQ(!g.bm().opros_Stop, p.inside) << a.what << " " << p.where << " (" << p.x << ", " << p.y << ") " << w
                                                << "x" << h;
        if (p.inside) {
          // This compares pointers, not text; it works because a refers to an element of answers
          // itself.
          EXPECT_EQ(g.bm().faza_Game, a.what == answers[0].what ? 1 : 2) << a.what << " " << p.where;
        }
      }
    }
  }
}

TEST(StopDialog, YesLeavesForTheMenuAtOnceAndTheDialogGoesInTheNextFrame) {
  for (int sound : {1, 0}) {
    Paused g;
    g.bm().soundOn = sound;
    const int distance = g.bm().proDistance;
    g.touch(0.35f, 0.48f);
    EXPECT_EQ(g.bm().faza_Game, 1);
    EXPECT_EQ(g.sounds("clickSound"), sound);
    EXPECT_TRUE(g.open()) << "still shown in the frame of the answer";
    g.frames(1);
    EXPECT_FALSE(g.open());
    EXPECT_FALSE(g.sprite("StopGame").enabled);
    EXPECT_TRUE(g.scene().get("Meny").image()->shown);
    // The run is abandoned: nothing stored, its fields as they were.
    EXPECT_EQ(g.bm().recordDistance1, 0);
    EXPECT_EQ(g.bm().proDistance, distance);
    EXPECT_FALSE(g.bm().saveDan);
  }
}

TEST(StopDialog, NoResumesTheRunWhereItStood) {
  Paused g;
  const float speed = g.bm().speedCar;
  const int distance = g.bm().proDistance;
  g.touch(0.65f, 0.48f);
  EXPECT_FALSE(g.bm().opros_Stop);
  EXPECT_EQ(g.bm().faza_Game, 2);
  g.frames(1);
  EXPECT_FALSE(g.open());
  // At this point the speed is a little over 300 and still far from the top of 800, so it has room
  // to rise.
  g.frames(30);
  EXPECT_GT(g.bm().speedCar, speed);
  EXPECT_GT(g.bm().proDistance, distance);
}

TEST(StopDialog, AFingerRestingOnAnAnswerActsAsSoonAsItOpens) {
  RunGame g;
  g.pressStart();
  g.seconds(4);
  g.game->events().clear();
  // The finger goes down before the dialog exists, so the answer must come from a resting pointer
  // and not from a new press.
  g.hold(0.65f, 0.48f);
  g.frames(3);
  g.backKey();
  g.frames(3);
  EXPECT_FALSE(g.bm().opros_Stop);
  EXPECT_EQ(g.bm().faza_Game, 2);
  EXPECT_EQ(g.sounds("clickSound"), 1);
}

TEST(StopDialog, BackKeyDuringTheCountdownThenNoResumesItWithTheTimeLeft) {
  RunGame g;
  g.pressStart(0.02f);
  g.frames(49, 0.02f);  // 2 seconds left
  g.backKey();
  g.frames(1, 0.02f);
  ASSERT_TRUE(g.bm().opros_Stop);
  const float left = g.bm().timeStart;
  // Fifty frames of 0.02 s have used 1 of the 3 seconds. The key's own frame may or may not count,
  // depending on which script runs first, hence a tolerance of one frame.
  EXPECT_NEAR(left, 2.0f, 0.021f);
  // These 2 seconds would use up the rest of the countdown if it were not held.
  g.frames(100, 0.02f);
  EXPECT_FLOAT_EQ(g.bm().timeStart, left);
  EXPECT_TRUE(g.label("OtschetStart").shown);
  // The caption rounds up: a hair above 2 still reads 3, while 1.98 reads 2.
  EXPECT_EQ(g.label("OtschetStart").text, left > 2 ? "3" : "2");
  EXPECT_FLOAT_EQ(g.bm().speedCar, 0);

  g.hold(0.65f, 0.48f);
  g.frames(1, 0.02f);
  g.release();
  EXPECT_FALSE(g.bm().opros_Stop);
  g.frames(1, 0.02f);
  EXPECT_NEAR(g.bm().timeStart, left - 0.02f, 0.0201f);  // the answer's frame may already count
  EXPECT_FLOAT_EQ(g.bm().speedCar, 0);
  int counted = 0;
  // The limit of 200 frames, 4 seconds, keeps a stuck countdown from hanging the test.
  while (g.bm().timeStart > 0 && counted < 200) {
    g.frames(1, 0.02f);
    ++counted;
  }
  // Up to two frames, 0.04 s, may have been counted before this loop, which the tolerance covers.
  EXPECT_NEAR(counted * 0.02f, left, 0.05f);
}

TEST(StopDialog, TheBackKeyDoesNothingOnceTheCarIsWrecked) {
  RunGame g;
  g.pressStart();
  g.seconds(5);
  g.bm().isprCar = 0;
  g.backKey();
  // Two frames are what Paused needs to open the dialog, so it would be visible by now.
  g.frames(2);
  EXPECT_FALSE(g.bm().opros_Stop);
  EXPECT_FALSE(g.label("StopGame").shown);
}

TEST(StopDialog, TextSizeAndPlaceFollowTheScreen) {
  struct Case {
    int w, h, font;
    float dx, dy;
  };
  // Font and height both triple between the cases, while the width grows only 2.25 times, so the
  // size follows the height. The offsets are half the width and 0.625 of the height: 500 of 800,
  // 1500 of 2400.
  for (const Case c : {Case{480, 800, 30, 240, 500}, Case{1080, 2400, 90, 540, 1500}}) {
    RunGame g(screen(c.w, c.h));
    const TextLabel& l = g.label("StopGame");
    EXPECT_EQ(l.fontSize, c.font);
    EXPECT_FLOAT_EQ(l.pixelOffset.x, c.dx);
    EXPECT_FLOAT_EQ(l.pixelOffset.y, c.dy);
    EXPECT_FALSE(l.shown) << "hidden in the menu";
  }
}

}  // namespace
}  // namespace vk
