/*
 * Feeds pointer, key and stick events to an InputCollector and checks what one frame sees of them.
 * take() closes a frame: it hands out what came since the last call and starts the counts of
 * presses afresh, while whatever is still held carries over. InputState::from turns that raw
 * record into flags and points, so a tap shorter than a frame still shows as held, pressed and
 * released. Because take() changes the collector, each call in a test stands for one frame.
 */
#include "platform/input.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vk {
namespace {

TEST(Input, HeldPressedAndReleasedCountTransitionsWithinAFrame) {
  struct Case {
    const char* what;
    // Plain function pointers suffice, as the lambdas capture nothing.
    void (*events)(InputCollector&);
    bool held, pressed, released;
  };
  // A tap counts as held though the pointer is up again when the frame is taken; an up without a
  // down is no release.
  const Case cases[] = {
      {"nothing", [](InputCollector&) {}, false, false, false},
      {"press", [](InputCollector& c) { c.pointerDown(1, 2); }, true, true, false},
      {"tap inside one frame", [](InputCollector& c) { c.pointerDown(1, 2); c.pointerUp(); }, true, true, true},
      {"double tap", [](InputCollector& c) {
         c.pointerDown(1, 2); c.pointerUp(); c.pointerDown(1, 2); c.pointerUp();
       }, true, true, true},
      {"up without down", [](InputCollector& c) { c.pointerUp(); }, false, false, false},
  };
  for (const Case& k : cases) {
    InputCollector c;
    k.events(c);
    const InputState s = InputState::from(c.take());
    EXPECT_EQ(s.pointerHeld, k.held) << k.what;
    EXPECT_EQ(s.pointerPressed, k.pressed) << k.what;
    EXPECT_EQ(s.pointerReleased, k.released) << k.what;
  }
}

// The press and the release keep their own points; moves after them in the
// frame only move the pointer. Without one, its point is the pointer's.
TEST(Input, APressAndAReleaseKeepTheirOwnPoints) {
  struct Case {
    const char* what;
    void (*events)(InputCollector&);
    float pressX, releaseX, pointerX;
  };
  // An up without a point of its own happens where the pointer was, so the click releases at 10,
  // before the move to 90. An up with a point moves the pointer as well: the drag ends with both
  // at 60.
  const Case cases[] = {
      {"click, then a move", [](InputCollector& c) { c.pointerDown(10, 0); c.pointerUp(); c.pointerMove(90, 0); },
       10, 10, 90},
      {"drag and release", [](InputCollector& c) { c.pointerDown(10, 0); c.pointerMove(50, 0); c.pointerUp(60, 0); },
       10, 60, 60},
      {"two clicks: the last of each", [](InputCollector& c) {
         c.pointerDown(10, 0); c.pointerUp(20, 0); c.pointerDown(30, 0); c.pointerUp(40, 0); c.pointerMove(5, 0);
       }, 30, 40, 5},
      {"only a move", [](InputCollector& c) { c.pointerMove(70, 0); }, 70, 70, 70},
  };
  for (const Case& k : cases) {
    InputCollector c;
    k.events(c);
    const InputState s = InputState::from(c.take());
    EXPECT_FLOAT_EQ(s.pressX, k.pressX) << k.what;
    EXPECT_FLOAT_EQ(s.releaseX, k.releaseX) << k.what;
    EXPECT_FLOAT_EQ(s.pointerX, k.pointerX) << k.what;
  }
}

// Back from the background: presses made while away count for nothing, and
// only the first frame back is told the app was away.
TEST(Input, ComingBackDropsWhatCameWhileAwayAndTellsTheNextFrameOnce) {
  InputCollector c;
  c.take();
  c.pointerDown(10, 20);
  c.pointerUp();
  c.backDown();
  c.backUp();
  // Drops the tap and the back key gathered so far; the flag it raises is gone after one take().
  c.cameBack();
  const InputState back = InputState::from(c.take());
  EXPECT_TRUE(back.focusLost);
  EXPECT_FALSE(back.pointerPressed);
  EXPECT_FALSE(back.pointerHeld);
  EXPECT_FALSE(back.backHeld);
  EXPECT_FALSE(InputState::from(c.take()).focusLost);
}

TEST(Input, AHeldPointerStaysHeldInLaterFramesWithoutNewEvents) {
  InputCollector c;
  c.pointerDown(10, 20);
  const InputState first = InputState::from(c.take());
  // No event came in between: the press belongs to the first frame alone, while the hold and the
  // point stay.
  const InputState second = InputState::from(c.take());
  EXPECT_TRUE(first.pointerPressed);
  EXPECT_TRUE(second.pointerHeld);
  EXPECT_FALSE(second.pointerPressed);
  EXPECT_FLOAT_EQ(second.pointerX, 10);
  EXPECT_FLOAT_EQ(second.pointerY, 20);
  c.pointerUp();
  const InputState third = InputState::from(c.take());
  EXPECT_FALSE(third.pointerHeld);
  EXPECT_TRUE(third.pointerReleased);
}

TEST(Input, TheBackKeyCountsWhileHeldAndForAQuickPress) {
  InputCollector c;
  c.backDown();
  c.backUp();
  EXPECT_TRUE(InputState::from(c.take()).backHeld);
  EXPECT_FALSE(InputState::from(c.take()).backHeld);
  c.backDown();
  EXPECT_TRUE(InputState::from(c.take()).backHeld);
  EXPECT_TRUE(InputState::from(c.take()).backHeld);
}

TEST(Input, KeysOfOneGameKeyCountAsOneAndRepeatsAreNoPresses) {
  InputCollector c;
  c.keyDown(KeySource::ArrowLeft);
  c.keyDown(KeySource::ArrowLeft);  // the system's key repeat
  c.keyDown(KeySource::A);          // a second key that steers left
  // Presses count a game key going from up to down. The first ArrowLeft does that; the repeat and
  // A find Left down already, so the count stays 1.
  RawInput r = c.take();
  EXPECT_TRUE(r.key(GameKey::Left).down);
  EXPECT_EQ(r.key(GameKey::Left).presses, 1);
  c.keyUp(KeySource::ArrowLeft);
  r = c.take();
  EXPECT_TRUE(r.key(GameKey::Left).down) << "A still holds it";
  c.keyUp(KeySource::A);
  r = c.take();
  EXPECT_FALSE(r.key(GameKey::Left).down);
  EXPECT_EQ(r.key(GameKey::Left).presses, 0);
  EXPECT_FALSE(r.key(GameKey::Right).down);
}

TEST(Input, EveryBackKeyIsTheBackKey) {
  for (KeySource s : {KeySource::Escape, KeySource::Backspace, KeySource::BackButton, KeySource::PadB}) {
    InputCollector c;
    c.keyDown(s);
    c.keyUp(s);
    EXPECT_TRUE(InputState::from(c.take()).backHeld) << static_cast<int>(s);
    EXPECT_FALSE(InputState::from(c.take()).backHeld) << static_cast<int>(s);
  }
}

TEST(Input, LettingGoReleasesWhatWasHeld) {
  InputCollector c;
  c.keyDown(KeySource::D);
  c.keyDown(KeySource::PadStart);
  c.keyDown(KeySource::PadB);
  c.stickX(-0.9f);
  // Lets go of PadStart, PadB and the stick; D belongs to the keyboard and stays down until the
  // call without an argument below.
  c.releaseKeys(/*gamepad=*/true);
  RawInput r = c.take();
  EXPECT_TRUE(r.key(GameKey::Right).down) << "the keyboard's keys stay when a gamepad goes";
  EXPECT_FALSE(r.key(GameKey::Pause).down);
  EXPECT_FALSE(r.backDown);
  EXPECT_EQ(r.stickX, 0.0f);
  c.keyDown(KeySource::Escape);
  c.stickX(0.5f);
  c.releaseKeys();
  r = c.take();
  EXPECT_FALSE(r.key(GameKey::Right).down);
  EXPECT_FALSE(r.backDown);
  EXPECT_EQ(r.stickX, 0.0f);
  // Were D still remembered as down, this would pass for a key repeat and count no press.
  c.keyDown(KeySource::D);
  EXPECT_EQ(c.take().key(GameKey::Right).presses, 1) << "a key let go presses anew";
}

TEST(Input, TheStickCountsBeyondItsDeadZone) {
  struct Case {
    float axis, share;
  };
  // The first quarter to each side is dead and the rest is stretched to the full range: 0.4 gives
  // (0.4 - 0.25) / 0.75 = 0.2, and -0.625 gives -0.5.
  const Case cases[] = {{0.0f, 0.0f},   {0.25f, 0.0f},  {-0.25f, 0.0f}, {0.4f, 0.2f},
                        {-0.625f, -0.5f}, {1.0f, 1.0f}, {-1.0f, -1.0f}, {NAN, 0.0f}};
  for (const Case& k : cases) {
    EXPECT_FLOAT_EQ(stickBeyondDeadZone(k.axis), k.share) << k.axis;
    InputCollector c;
    // Three times 0.4 is 1.2, which the collector must bring back to 1 at most.
    c.stickX(k.axis * 3.0f);  // beyond what a device reports: held to the edge
    const float held = c.take().stickX;
    if (!std::isnan(k.axis)) {
      EXPECT_LE(std::fabs(held), 1.0f) << k.axis;
    }
  }
}

}  // namespace
}  // namespace vk
