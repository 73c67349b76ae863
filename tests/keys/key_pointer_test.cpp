// The keys and the gamepad against the pointer input each stands for: two
// games of one seed, one given the keys and one the pointer, must hold the
// same shared fields after the same frames.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <variant>

#include "core/field_table.h"
#include "core/run_end.h"
#include "support/test_game.h"

namespace vk::test {
namespace {

// The pixel positions in this test are worked out for this size: START at (240, 88) is half of W
// and 0.11 of H. A change here must move them too.
constexpr int W = 480, H = 800;
constexpr float kSteerY = 100.0f;  // the middle of the steering zone, the bottom quarter

using Input = std::function<void(InputCollector&)>;

void press(InputCollector& c, KeySource s) { c.keyDown(s); }
void release(InputCollector& c, KeySource s) { c.keyUp(s); }
// Press and release are both handed over before a frame runs, so the game meets them within a
// single frame.
void tap(InputCollector& c, float x, float y) {
  c.pointerDown(x, y);
  c.pointerUp();
}

enum class Start { Menu, QuitDialog, Wheel, Arrows, StopDialog, EndOfRun };

// controlCar is set before START is tapped, because the start of a run takes its steering settings
// from the mode in force at that moment.
void startRun(TestGame& g, int mode) {
  g.bm().controlCar = mode;
  tap(g.input, 240, 88);  // START
  g.frames(1);
  g.seconds(3.5f);  // the countdown, and the car on its way
}

// Brings a new game to the situation a case begins in. Both games of a pair go through the same
// steps and the same number of frames; a step for one alone would make them differ before any
// input is given.
void bringTo(TestGame& g, Start start) {
  switch (start) {
    case Start::Menu: g.frames(2); break;
    case Start::QuitDialog:
      g.frames(2);
      g.input.backDown();
      g.input.backUp();
      g.frames(2);
      break;
    case Start::Wheel: startRun(g, 1); break;
    case Start::Arrows: startRun(g, 2); break;
    case Start::StopDialog:
      startRun(g, 2);
      g.input.backDown();
      g.input.backUp();
      g.frames(2);
      break;
    case Start::EndOfRun:
      startRun(g, 2);
      // Zeroing isprCar, which stands at 20 when a run starts, ends the run without a crash. The
      // caller asserts runIsOver once the four seconds have passed.
      g.bm().isprCar = 0;
      g.seconds(4.0f);
      break;
  }
}

// The first field that differs, with both values; empty when none does.
std::string firstDifference(game::SharedState& a, game::SharedState& b) {
  // Both tables come from the same struct type, so entry i names the same field in each and the
  // two can be walked side by side.
  const std::vector<game::FieldRef> ta = game::fieldTable(a), tb = game::fieldTable(b);
  for (size_t i = 0; i < ta.size(); ++i) {
    // The lambda given to std::visit cannot return from the outer function, so it leaves its
    // finding in this string. An empty string after the visit means the field matched.
    std::string diff;
    std::visit(
        [&](auto* va) {
          // The entries hold pointers, so the values behind them are compared. std::get asks for
          // the type found in the first table and throws if the second holds another.
          auto* vb = std::get<decltype(va)>(tb[i].value);
          // The comparison is exact, with no tolerance for floats: the two games must compute the
          // same numbers and not merely close ones. Written as a negated ==, it also reports a
          // NaN, which is unequal even to itself.
          if (!(*va == *vb)) {
            std::ostringstream s;
            s << ta[i].name << ": keys " << *va << ", pointer " << *vb;
            diff = s.str();
          }
        },
        ta[i].value);
    if (!diff.empty()) return diff;
  }
  return {};
}

// Traffic and hazards drive and show but touch nothing: no crash ends a
// drive that a case steers for.
TestGameOptions quiet() {
  TestGameOptions o;
  o.traffic = false;
  o.hazards = false;
  return o;
}

// One pair of inputs. The down halves are given to their games, `hold` frames run, `acted` is
// asked, and then the up halves follow. A case whose input is complete at once has kNothing as its
// up half.
struct Case {
  const char* what;
  Start start;
  Input keysDown, keysUp;        // the keys given, then let go after `hold` frames
  Input pointerDown, pointerUp;  // the pointer input they stand for
  // The steering cases hold for 40 frames, so that the heading has time to pass 5 either way; the
  // dialog and menu cases need only 3.
  int hold;
  // What the input did, so that a pair of inputs that both do nothing fails.
  std::function<bool(TestGame&)> acted;
};

const Input kNothing = [](InputCollector&) {};
// The key is captured by value, since the returned function is called long after this one has
// ended.
Input keys(KeySource s) { return [s](InputCollector& c) { press(c, s); }; }
Input letGo(KeySource s) { return [s](InputCollector& c) { release(c, s); }; }
// A stick has no release of its own, so a stick case lets go by sending 0.
Input stick(float x) { return [x](InputCollector& c) { c.stickX(x); }; }
Input holdAt(float x, float y) { return [x, y](InputCollector& c) { c.pointerDown(x, y); }; }
Input tapAt(float x, float y) { return [x, y](InputCollector& c) { tap(c, x, y); }; }
const Input kLift = [](InputCollector& c) { c.pointerUp(); };
const Input kBack = [](InputCollector& c) {
  c.backDown();
  c.backUp();
};
// All four events are given before a frame runs, so the choice and its confirmation land together.
// The game has to apply the choice first, or Left followed by Enter would still answer NO.
Input chooseThenTake(KeySource choose, KeySource take) {
  return [choose, take](InputCollector& c) {
    press(c, choose);
    release(c, choose);
    press(c, take);
    release(c, take);
  };
}

// A positive heading is a turn to the left. The margin of 5 keeps a slight drift from passing as
// steering.
bool turnedLeft(TestGame& g) { return g.bm().ugolPovorota > 5.0f; }
bool turnedRight(TestGame& g) { return g.bm().ugolPovorota < -5.0f; }

TEST(KeyPointer, EachKeyActsAsThePointerInputItStandsFor) {
  // The two wheel stick cases fit a dead zone of 0.25 with the rest stretched to full lock. For
  // 0.625, (0.625 - 0.25) / 0.75 = 0.5, and 240 + 0.5 x 240 = 360. For -0.8, 0.55 / 0.75 = 0.733,
  // and 240 - 176 = 64. The quit dialog's taps, x 168 and 312 at y 392, are the centres of YES and
  // NO. Where the keys should change nothing, `acted` checks that the game is still in the
  // expected state.
  const Case cases[] = {
      // Wheel: a finger at the steering zone's edge, full lock; the stick as far as it is pushed.
      {"wheel, Left", Start::Wheel, keys(KeySource::ArrowLeft), letGo(KeySource::ArrowLeft), holdAt(0, kSteerY), kLift,
       40, turnedLeft},
      {"wheel, A", Start::Wheel, keys(KeySource::A), letGo(KeySource::A), holdAt(0, kSteerY), kLift, 40, turnedLeft},
      {"wheel, Right", Start::Wheel, keys(KeySource::ArrowRight), letGo(KeySource::ArrowRight), holdAt(W, kSteerY),
       kLift, 40, turnedRight},
      {"wheel, D", Start::Wheel, keys(KeySource::D), letGo(KeySource::D), holdAt(W, kSteerY), kLift, 40, turnedRight},
      {"wheel, d-pad left", Start::Wheel, keys(KeySource::PadLeft), letGo(KeySource::PadLeft), holdAt(0, kSteerY),
       kLift, 40, turnedLeft},
      {"wheel, stick -0.8", Start::Wheel, stick(-0.8f), stick(0.0f), holdAt(64, kSteerY), kLift, 40, turnedLeft},
      {"wheel, stick 0.625", Start::Wheel, stick(0.625f), stick(0.0f), holdAt(360, kSteerY), kLift, 40, turnedRight},
      {"wheel, stick in its dead zone", Start::Wheel, stick(0.2f), stick(0.0f), kNothing, kNothing, 40,
       [](TestGame& g) { return g.bm().speedCar > 0.0f && g.bm().isprCar == 20 && g.bm().ugolPovorota == 0.0f; }},
      {"wheel, Left and Right at once", Start::Wheel,
       [](InputCollector& c) { press(c, KeySource::ArrowLeft); press(c, KeySource::D); },
       [](InputCollector& c) { release(c, KeySource::ArrowLeft); release(c, KeySource::D); }, kNothing, kNothing, 40,
       [](TestGame& g) { return g.bm().speedCar > 0.0f && g.bm().isprCar == 20 && g.bm().ugolPovorota == 0.0f; }},
      // Arrows: the arrow zone on the key's side, held.
      {"arrows, Left", Start::Arrows, keys(KeySource::ArrowLeft), letGo(KeySource::ArrowLeft), holdAt(108, kSteerY),
       kLift, 40, turnedLeft},
      {"arrows, D", Start::Arrows, keys(KeySource::D), letGo(KeySource::D), holdAt(372, kSteerY), kLift, 40,
       turnedRight},
      {"arrows, d-pad right", Start::Arrows, keys(KeySource::PadRight), letGo(KeySource::PadRight),
       holdAt(372, kSteerY), kLift, 40, turnedRight},
      {"arrows, stick -0.5", Start::Arrows, stick(-0.5f), stick(0.0f), holdAt(108, kSteerY), kLift, 40, turnedLeft},
      // The stop dialog: P and Start are the back key in a run.
      {"run, P", Start::Arrows, keys(KeySource::P), letGo(KeySource::P), kBack, kNothing, 3,
       [](TestGame& g) { return g.bm().opros_Stop; }},
      {"run, gamepad Start", Start::Wheel, keys(KeySource::PadStart), letGo(KeySource::PadStart), kBack, kNothing, 3,
       [](TestGame& g) { return g.bm().opros_Stop; }},
      {"run, Escape", Start::Arrows, keys(KeySource::Escape), letGo(KeySource::Escape), kBack, kNothing, 3,
       [](TestGame& g) { return g.bm().opros_Stop; }},
      {"run, Enter taps nothing", Start::Arrows, keys(KeySource::Return), letGo(KeySource::Return), kNothing, kNothing,
       3, [](TestGame& g) { return g.bm().faza_Game == game::kRunPhase && !g.bm().opros_Stop; }},
      {"stop dialog, Enter takes NO", Start::StopDialog, keys(KeySource::Return), letGo(KeySource::Return),
       tapAt(312, 388), kNothing, 3, [](TestGame& g) { return !g.bm().opros_Stop && g.bm().faza_Game == 2; }},
      {"stop dialog, Left then Enter takes YES", Start::StopDialog,
       chooseThenTake(KeySource::ArrowLeft, KeySource::Return), kNothing, tapAt(168, 388), kNothing, 3,
       [](TestGame& g) { return g.bm().faza_Game == game::kMenuPhase; }},
      {"stop dialog, Right then gamepad A takes NO", Start::StopDialog,
       chooseThenTake(KeySource::ArrowRight, KeySource::PadA), kNothing, tapAt(312, 388), kNothing, 3,
       [](TestGame& g) { return !g.bm().opros_Stop && g.bm().faza_Game == 2; }},
      {"stop dialog, Left does not answer", Start::StopDialog, keys(KeySource::ArrowLeft),
       letGo(KeySource::ArrowLeft), kNothing, kNothing, 3, [](TestGame& g) { return g.bm().opros_Stop; }},
      // The menu and its quit dialog.
      {"menu, Enter taps START", Start::Menu, keys(KeySource::Return), letGo(KeySource::Return), tapAt(240, 88),
       kNothing, 3, [](TestGame& g) { return g.bm().faza_Game == game::kRunPhase; }},
      {"menu, Space taps START", Start::Menu, keys(KeySource::Space), letGo(KeySource::Space), tapAt(240, 88),
       kNothing, 3, [](TestGame& g) { return g.bm().faza_Game == game::kRunPhase; }},
      {"menu, gamepad A taps START", Start::Menu, keys(KeySource::PadA), letGo(KeySource::PadA), tapAt(240, 88),
       kNothing, 3, [](TestGame& g) { return g.bm().faza_Game == game::kRunPhase; }},
      {"menu, Backspace", Start::Menu, keys(KeySource::Backspace), letGo(KeySource::Backspace), kBack, kNothing, 3,
       [](TestGame& g) { return g.bm().flagExitGame; }},
      {"menu, gamepad B", Start::Menu, keys(KeySource::PadB), letGo(KeySource::PadB), kBack, kNothing, 3,
       [](TestGame& g) { return g.bm().flagExitGame; }},
      {"menu, P pauses nothing", Start::Menu, keys(KeySource::P), letGo(KeySource::P), kNothing, kNothing, 3,
       [](TestGame& g) { return !g.bm().flagExitGame && g.bm().faza_Game == game::kMenuPhase; }},
      {"quit dialog, Enter takes NO", Start::QuitDialog, keys(KeySource::Return), letGo(KeySource::Return),
       tapAt(312, 392), kNothing, 3, [](TestGame& g) { return !g.bm().flagExitGame && !g.game->quitRequested(); }},
      {"quit dialog, A (left) then Space takes YES", Start::QuitDialog, chooseThenTake(KeySource::A, KeySource::Space),
       kNothing, tapAt(168, 392), kNothing, 3, [](TestGame& g) { return g.game->quitRequested(); }},
      // The end of a run: "tap to continue".
      {"end of run, Enter", Start::EndOfRun, keys(KeySource::Return), letGo(KeySource::Return), tapAt(240, 560),
       kNothing, 3, [](TestGame& g) { return g.bm().faza_Game == game::kMenuPhase; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // New games for each case, so nothing left by an earlier one can leak in. With traffic and
    // hazards kept from touching the car, a steered drive lasts the whole case.
    TestGame byKeys(quiet()), byPointer(quiet());
    bringTo(byKeys, c.start);
    bringTo(byPointer, c.start);
    if (c.start == Start::EndOfRun) {
      // Without this check, the end-of-run case could tap during a drive and fail for a reason
      // that has nothing to do with the keys.
      ASSERT_TRUE(game::runIsOver(byKeys.shared()));
    }
    // The pair must match before any input, or a later difference could not be put down to the
    // keys. As an ASSERT it ends the whole test, cases still to come included.
    ASSERT_EQ(firstDifference(byKeys.shared(), byPointer.shared()), "") << "before the input";
    c.keysDown(byKeys.input);
    c.pointerDown(byPointer.input);
    byKeys.frames(c.hold);
    byPointer.frames(c.hold);
    // Asked while the keys are still held, and of the keys' game alone: the comparison that
    // follows carries the answer over to the pointer's game.
    EXPECT_TRUE(c.acted(byKeys)) << "the keys did not act: heading " << byKeys.bm().ugolPovorota << " speed "
                                 << byKeys.bm().speedCar << " phase " << byKeys.bm().faza_Game << " ispr " << byKeys.bm().isprCar << " time " << byKeys.bm().timeStart << " over "
                                 << game::runIsOver(byKeys.shared());
    EXPECT_EQ(firstDifference(byKeys.shared(), byPointer.shared()), "") << "while held";
    c.keysUp(byKeys.input);
    c.pointerUp(byPointer.input);
    // Thirty more frames after letting go bring out a key that stays stuck or a steering wheel
    // that returns differently.
    byKeys.frames(30);
    byPointer.frames(30);
    EXPECT_EQ(firstDifference(byKeys.shared(), byPointer.shared()), "") << "after letting go";
    // The quit request is asked of the game object and not of the shared fields, so it is compared
    // separately.
    EXPECT_EQ(byKeys.game->quitRequested(), byPointer.game->quitRequested());
  }
}

TEST(KeyPointer, AHeldPointerWinsOverTheKeys) {
  TestGame g;
  bringTo(g, Start::Arrows);
  g.input.pointerDown(372, kSteerY);  // the right arrow
  g.input.keyDown(KeySource::ArrowLeft);
  g.frames(30);
  // Below -5 is a turn to the right, the pointer's side, although the left key went down after the
  // pointer.
  EXPECT_LT(g.bm().ugolPovorota, -5.0f);
}

TEST(KeyPointer, TheDialogOpensOnNoAndTheKeysMoveTheChoice) {
  using A = game::KeyPointer::Answer;
  // This test drives KeyPointer directly, with hand-made input and state and no game around it;
  // one call of apply stands for one frame.
  game::KeyPointer keys;
  game::SharedState s{};
  RawInput none;
  // The comma operator runs apply first, drops its result and yields chosen(). The inner
  // parentheses keep the macro from taking the comma as a separator of its arguments.
  EXPECT_EQ((keys.apply(none, s, W, H), keys.chosen()), A::None);
  s.BasicModule.flagExitGame = true;  // the quit dialog
  EXPECT_EQ((keys.apply(none, s, W, H), keys.chosen()), A::No);
  RawInput left;
  left.key(GameKey::Left).presses = 1;
  EXPECT_EQ((keys.apply(left, s, W, H), keys.chosen()), A::Yes);
  RawInput pushedRight;
  pushedRight.stickX = 0.9f;
  EXPECT_EQ((keys.apply(pushedRight, s, W, H), keys.chosen()), A::No);
  pushedRight.stickX = 0.95f;  // still pushed: no new choice
  left.stickX = 0.95f;
  // The stick was already pushed right in the call before, so it makes no choice now, and the
  // press of Left moves the answer from NO to YES.
  EXPECT_EQ((keys.apply(left, s, W, H), keys.chosen()), A::Yes);
  s.BasicModule.flagExitGame = false;
  // Closing the dialog drops the choice. It stood on YES here, so the reopening below shows that
  // the old answer is not remembered.
  EXPECT_EQ((keys.apply(none, s, W, H), keys.chosen()), A::None);
  s.BasicModule.flagExitGame = true;
  EXPECT_EQ((keys.apply(none, s, W, H), keys.chosen()), A::No) << "each opening starts on NO";
}

// A whole run with the keyboard alone: START, steering until the car is
// wrecked, the end-of-run tap, and the record it leaves.
TEST(KeyPointer, ARunPlayedToItsEndWithKeysOnly) {
  for (int mode : {1, 2}) {
    SCOPED_TRACE(mode == 1 ? "wheel" : "arrows");
    TestGame g;
    g.frames(2);
    g.bm().controlCar = mode;
    // Down and up come before the single frame that follows, so this also shows that a key tapped
    // between two frames is not lost.
    g.input.keyDown(KeySource::Return);
    g.input.keyUp(KeySource::Return);
    g.frames(1);
    ASSERT_EQ(g.bm().faza_Game, game::kRunPhase);
    // Weave across the road: into the traffic, the houses and the embankment.
    int frames = 0;
    // The limit of 72,000 frames keeps a car that is never wrecked from hanging the test; the
    // ASSERT after the loop tells the two ways out apart.
    for (; frames < 60 * 60 * 20 && !game::runIsOver(g.shared()); ++frames) {
      // Sides change every 90 frames: 0 to 89 steer left with A, 90 to 179 right with the arrow,
      // 180 on left again.
      const KeySource side = (frames / 90) % 2 ? KeySource::ArrowRight : KeySource::A;
      if (frames % 90 == 0) {
        // Both keys are let go before the new one goes down, since left and right held together
        // cancel out.
        g.input.keyUp(KeySource::ArrowRight);
        g.input.keyUp(KeySource::A);
        g.input.keyDown(side);
      }
      g.frames(1);
    }
    ASSERT_TRUE(game::runIsOver(g.shared())) << "still driving after " << frames << " frames";
    // Copied before the tap that leaves the run, so the record is checked against the distance as
    // it stood at the end.
    const int distance = g.bm().proDistance;
    EXPECT_GT(distance, 0);
    // The steering keys are released first, leaving Space as the only key at work on the
    // end-of-run screen.
    g.input.keyUp(KeySource::ArrowRight);
    g.input.keyUp(KeySource::A);
    g.input.keyDown(KeySource::Space);
    g.input.keyUp(KeySource::Space);
    g.frames(2);
    EXPECT_EQ(g.bm().faza_Game, game::kMenuPhase);
    EXPECT_EQ(*g.bm().recordFor(g.bm().tipCar), distance) << "the run's distance is the new record";
  }
}

}  // namespace
}  // namespace vk::test
