// The window under SDL's dummy video driver (no display): its size, the way
// system events become the game's input and activity, frame pacing, and a
// screenshot read back from the window's renderer.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/synthetic_events.h"
#include "sdl_fixture.h"

namespace vk::sdl::test {
namespace {

namespace ev = synthetic;

class WindowTest : public ::testing::Test {
 protected:
  // SDL reads the driver's name from the environment when its video starts, so the variable is set
  // before the window opens. W and H take the size the window really got, which is smaller than
  // the one asked for.
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    window_ = open(480, 800);
    ASSERT_TRUE(window_);
    W = window_->pixelWidth();
    H = window_->pixelHeight();
  }

  static std::unique_ptr<Window> open(int w, int h) {
    WindowOptions o;
    o.width = w;
    o.height = h;
    std::string error;
    auto window = openWindow(o, error);
    // EXPECT and not ASSERT: ASSERT returns without a value, which a function returning a pointer
    // cannot do. Callers check for null themselves.
    EXPECT_TRUE(window) << error;
    return window;
  }

  // One frame's worth of input: everything queued since the last call is handled, then taken out
  // of the collector. Press and release counts start again from zero with the next call, while
  // what is held carries over. It also expects the window to stay open, so a test that closes it
  // calls pumpEvents itself.
  RawInput pump() {
    EXPECT_TRUE(window_->pumpEvents(input_));
    return input_.take();
  }

  std::unique_ptr<Window> window_;
  InputCollector input_;
  int W = 0, H = 0;
};

// The dummy display is 1024 x 768: a 480 x 800 window does not fit and
// shrinks to its height with the same shape; a small one keeps its size.
TEST_F(WindowTest, ShrinksToFitTheDisplayKeepingItsShape) {
  EXPECT_EQ(H, 768);
  // 768 x 480 / 800 is 460.8, so a pixel of tolerance accepts the width rounded either way.
  EXPECT_NEAR(W, 768 * 480 / 800.0, 1.0);
  window_.reset();
  auto small = open(300, 500);
  ASSERT_TRUE(small);
  EXPECT_EQ(small->pixelWidth(), 300);
  EXPECT_EQ(small->pixelHeight(), 500);
}

TEST_F(WindowTest, MouseBecomesThePointerWithYUp) {
  ev::mouseButton(true, 10, 20);
  RawInput in = pump();
  EXPECT_TRUE(in.pointerDown);
  EXPECT_EQ(in.pointerPresses, 1);
  EXPECT_FLOAT_EQ(in.pointerX, 10.5f);  // the centre of the pixel
  // SDL counts rows down from the top and the game counts up from the bottom: with H at 768, the
  // centre of row 20 lies 747.5 above the bottom.
  EXPECT_FLOAT_EQ(in.pointerY, H - 20.5f);

  // No button event comes with the motion, so the press must be remembered from the pump before.
  ev::mouseMotion(100, H - 1);
  in = pump();
  EXPECT_TRUE(in.pointerDown);
  EXPECT_EQ(in.pointerPresses, 0);
  EXPECT_FLOAT_EQ(in.pointerY, 0.5f);  // the bottom row

  ev::mouseButton(false, 100, H - 1);
  in = pump();
  EXPECT_FALSE(in.pointerDown);
  EXPECT_EQ(in.pointerReleases, 1);
}

// Both events fall into one pump, which ends with the button up; only the counts still show that
// there was a tap.
TEST_F(WindowTest, ATapBetweenTwoFramesIsKept) {
  ev::mouseButton(true, 50, 50);
  ev::mouseButton(false, 50, 50);
  const RawInput in = pump();
  EXPECT_FALSE(in.pointerDown);
  EXPECT_EQ(in.pointerPresses, 1);
  EXPECT_EQ(in.pointerReleases, 1);
}

TEST_F(WindowTest, TheFirstFingerIsThePointerAndCopiesAreDropped) {
  // Finger positions are fractions of the window with y down, so 0.75 from the top becomes 0.25 of
  // H from the bottom.
  ev::finger(ev::Finger::Down, 7, 0.25f, 0.75f);
  ev::mouseButton(true, 5, 5, /*fromTouch=*/true);  // SDL's mouse copy of the touch
  RawInput in = pump();
  EXPECT_TRUE(in.pointerDown);
  EXPECT_EQ(in.pointerPresses, 1);
  EXPECT_FLOAT_EQ(in.pointerX, 0.25f * W);
  EXPECT_FLOAT_EQ(in.pointerY, 0.25f * H);

  ev::finger(ev::Finger::Down, 8, 0.9f, 0.9f);  // a second finger is ignored
  ev::finger(ev::Finger::Motion, 8, 0.8f, 0.8f);
  ev::finger(ev::Finger::Up, 8, 0.8f, 0.8f);
  // The first finger's motion comes after the second's up, so it is heard only if that up did not
  // end the first touch.
  ev::finger(ev::Finger::Motion, 7, 0.5f, 0.5f);
  in = pump();
  EXPECT_TRUE(in.pointerDown);
  EXPECT_EQ(in.pointerReleases, 0);
  EXPECT_FLOAT_EQ(in.pointerX, 0.5f * W);

  ev::finger(ev::Finger::Up, 7, 0.5f, 0.5f);
  ev::mouseButton(false, 5, 5, /*fromTouch=*/true);
  in = pump();
  EXPECT_FALSE(in.pointerDown);
  EXPECT_EQ(in.pointerReleases, 1);

  // No real click goes with this copy, so a press counted here could only come from the copy
  // itself.
  ev::finger(ev::Finger::Down, 0, 0.1f, 0.1f, /*fromMouse=*/true);  // SDL's touch copy of a click
  in = pump();
  EXPECT_FALSE(in.pointerDown);
  EXPECT_EQ(in.pointerPresses, 0);
}

TEST_F(WindowTest, EscapeAndTheAndroidBackButtonAreTheBackKey) {
  struct Case {
    ev::Key key;
    bool isBack;
  };
  // Space is the counterexample: a key that arrives the same way but must leave the back key
  // alone.
  for (const Case c : {Case{ev::Key::Escape, true}, Case{ev::Key::AndroidBack, true}, Case{ev::Key::Space, false}}) {
    ev::key(c.key, true);
    RawInput in = pump();
    EXPECT_EQ(in.backDown, c.isBack);
    EXPECT_EQ(in.backPresses, c.isBack ? 1 : 0);
    ev::key(c.key, false);
    in = pump();
    EXPECT_FALSE(in.backDown);
  }
}

TEST_F(WindowTest, KeysBecomeTheGameKeysTheyStandFor) {
  struct Case {
    ev::Key key;
    GameKey game;
  };
  const Case cases[] = {{ev::Key::Left, GameKey::Left},   {ev::Key::A, GameKey::Left},
                        {ev::Key::Right, GameKey::Right}, {ev::Key::D, GameKey::Right},
                        {ev::Key::Return, GameKey::Enter}, {ev::Key::Space, GameKey::Enter},
                        {ev::Key::P, GameKey::Pause}};
  for (const Case& c : cases) {
    ev::key(c.key, true);
    // A second down with no up between them must still count as one press.
    ev::key(c.key, true);  // the system's repeat
    RawInput in = pump();
    EXPECT_TRUE(in.key(c.game).down) << static_cast<int>(c.key);
    EXPECT_EQ(in.key(c.game).presses, 1) << static_cast<int>(c.key);
    EXPECT_EQ(in.backPresses, 0) << static_cast<int>(c.key);
    ev::key(c.key, false);
    in = pump();
    EXPECT_FALSE(in.key(c.game).down) << static_cast<int>(c.key);
  }
  ev::key(ev::Key::Backspace, true);
  EXPECT_TRUE(pump().backDown);
  ev::key(ev::Key::Backspace, false);
  ev::key(ev::Key::Q, true);  // not the game's
  const RawInput other = pump();
  EXPECT_FALSE(other.backDown);
  // Q is still held here, so a key taken for the wrong one would show up in one of these counts.
  for (const KeyFlags& k : other.keys) EXPECT_EQ(k.presses, 0);
}

TEST_F(WindowTest, F11AndAltEnterToggleTheFullScreenAndAreNoGameKeys) {
  EXPECT_FALSE(window_->fullscreen());
  // Each round starts and ends windowed: the first press turns the full screen on, the second
  // turns it off.
  for (bool alt : {false, true}) {
    const ev::Key key = alt ? ev::Key::Return : ev::Key::F11;
    ev::key(key, true, alt);
    RawInput in = pump();
    EXPECT_TRUE(window_->fullscreen()) << (alt ? "Alt+Enter" : "F11");
    EXPECT_EQ(in.key(GameKey::Enter).presses, 0);
    // The key goes up before it goes down again, so that the second down is a fresh press and not
    // a repeat.
    ev::key(key, false, alt);
    ev::key(key, true, alt);
    ev::key(key, false, alt);
    in = pump();
    EXPECT_FALSE(window_->fullscreen()) << "and back";
    // Return alone is the game's Enter, so with Alt held it must toggle the screen without
    // reaching the game.
    EXPECT_FALSE(in.key(GameKey::Enter).down);
  }
}

TEST_F(WindowTest, KeysHeldAsTheFocusGoesAreLetGoAndNoneComeWhileAway) {
  ev::key(ev::Key::Left, true);
  pump();
  ev::window(ev::WindowChange::FocusLost);
  RawInput in = pump();
  // No up event was sent for Left; the focus loss alone must let it go.
  EXPECT_FALSE(in.key(GameKey::Left).down);
  ev::key(ev::Key::Right, true);
  in = pump();
  EXPECT_FALSE(in.key(GameKey::Right).down);
  EXPECT_EQ(in.key(GameKey::Right).presses, 0);
  ev::key(ev::Key::Right, false);
  ev::window(ev::WindowChange::FocusGained);
  // D stands for the same game key as Right, whose up came while the focus was away, so this down
  // can only be D's.
  ev::key(ev::Key::D, true);
  EXPECT_TRUE(pump().key(GameKey::Right).down);
}

// The game's screen follows the window, no wider than the game's 3:5 shape.
TEST_F(WindowTest, TheScreenFollowsTheWindowsSizeNoWiderThanTheGame) {
  struct Case {
    int w, h;
    int screenW, screenH;
  };
  const Case cases[] = {
      {300, 600, 300, 600},  // taller than 3:5: all of it
      {600, 400, 240, 400},  // landscape: a portrait area at the window's height
      {300, 500, 300, 500},  // exactly the game's shape
      {400, 500, 300, 500},  // portrait but wider than the game
  };
  for (const Case& c : cases) {
    ev::resize(c.w, c.h);
    // The input is not needed here; the pump lets the window act on the resize before its size is
    // read.
    pump();
    EXPECT_EQ(window_->pixelWidth(), c.screenW) << c.w << "x" << c.h;
    EXPECT_EQ(window_->pixelHeight(), c.screenH) << c.w << "x" << c.h;
  }
  // The mouse arrives in the game's pixels: the window's centre is the screen's.
  ev::resize(600, 400);
  pump();
  ev::mouseButton(true, 300, 200);
  const RawInput in = pump();
  // The 240 pixel wide screen sits in the middle of the 600 pixel window with 180 on each side, so
  // x 300 becomes 120.
  EXPECT_NEAR(in.pointerX, 120.0f, 1.0f);
  EXPECT_NEAR(in.pointerY, 200.0f, 1.0f);
}

TEST_F(WindowTest, AGamepadPluggedInWhilePlayingIsHeardUntilItGoes) {
  // SDL drops a gamepad's events while no window has the focus, and the
  // display-less driver gives none the focus.
  SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
  window_->startGamepads();
  pump();
  // Nothing is open before the pad is plugged in, so the count of 1 below is this pad's.
  EXPECT_EQ(window_->padsOpen(), 0);
  ev::Gamepad pad;
  ASSERT_TRUE(pad.plugged());
  pump();
  ASSERT_EQ(window_->padsOpen(), 1);

  struct Case {
    int button;
    GameKey game;
  };
  for (const Case c : {Case{SDL_CONTROLLER_BUTTON_A, GameKey::Enter}, Case{SDL_CONTROLLER_BUTTON_START, GameKey::Pause},
                       Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, GameKey::Left},
                       Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GameKey::Right}}) {
    pad.button(c.button, true);
    RawInput in = pump();
    EXPECT_TRUE(in.key(c.game).down) << c.button;
    EXPECT_EQ(in.key(c.game).presses, 1) << c.button;
    pad.button(c.button, false);
    in = pump();
    EXPECT_FALSE(in.key(c.game).down) << c.button;
  }
  pad.button(SDL_CONTROLLER_BUTTON_B, true);
  EXPECT_TRUE(pump().backDown);
  pad.button(SDL_CONTROLLER_BUTTON_B, false);
  pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -0.5f);
  // SDL carries an axis as a 16-bit integer, so the value need not come back exactly.
  EXPECT_NEAR(pump().stickX, -0.5f, 0.01f);

  // Unplugged with the stick pushed and the d-pad held: both let go.
  pad.button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  // Pumped before the unplugging so that the d-pad is known to be held; the stick is still at -0.5
  // from above.
  pump();
  pad.unplug();
  const RawInput gone = pump();
  EXPECT_EQ(window_->padsOpen(), 0);
  // The test sends no release and does not centre the stick, so both must be reset because the pad
  // went.
  EXPECT_FALSE(gone.key(GameKey::Right).down);
  EXPECT_EQ(gone.stickX, 0.0f);
}

TEST_F(WindowTest, ActiveUntilFocusGoesTheWindowHidesOrTheAppLeaves) {
  struct Case {
    // Plain function pointers: a lambda without captures converts to one, and so do the functions
    // in the last row.
    void (*leave)();
    void (*comeBack)();
  };
  const Case cases[] = {
      {[] { ev::window(ev::WindowChange::FocusLost); }, [] { ev::window(ev::WindowChange::FocusGained); }},
      {[] { ev::window(ev::WindowChange::Minimised); }, [] { ev::window(ev::WindowChange::Restored); }},
      {[] { ev::window(ev::WindowChange::Hidden); }, [] { ev::window(ev::WindowChange::Shown); }},
      {ev::enterBackground, ev::enterForeground},
  };
  pump();
  EXPECT_TRUE(window_->active());
  for (const Case& c : cases) {
    // No button up follows, so the release seen below must come from the window going away.
    ev::mouseButton(true, 30, 30);
    c.leave();
    const RawInput away = pump();
    EXPECT_FALSE(window_->active());
    EXPECT_FALSE(away.pointerDown) << "a press held while the window went away is let go";
    c.comeBack();
    pump();
    EXPECT_TRUE(window_->active());
  }
  // Two reasons to be away: both must end.
  ev::window(ev::WindowChange::Minimised);
  ev::window(ev::WindowChange::FocusLost);
  // This ends only the minimising; the focus is still lost, so the window stays inactive until it
  // returns.
  ev::window(ev::WindowChange::Restored);
  pump();
  EXPECT_FALSE(window_->active());
  ev::window(ev::WindowChange::FocusGained);
  pump();
  EXPECT_TRUE(window_->active());
}

TEST_F(WindowTest, ClosingOrQuittingEndsThePump) {
  // The plus turns each lambda into a function pointer. Without it the two would have different
  // types and could not share one braced list.
  for (void (*closeIt)() : {+[] { ev::window(ev::WindowChange::Close); }, +[] { ev::quit(); }}) {
    // A closed window does not reopen, so each way of closing gets a new one.
    window_.reset();
    window_ = open(480, 800);
    ASSERT_TRUE(window_);
    // True before the close, so the false that follows is the close's doing.
    EXPECT_TRUE(window_->pumpEvents(input_));
    closeIt();
    EXPECT_FALSE(window_->pumpEvents(input_));
    EXPECT_FALSE(window_->pumpEvents(input_)) << "closed stays closed";
  }
}

TEST_F(WindowTest, PacingHoldsFramesToTheRate) {
  const int frames = 30;
  // One call before the clock is read, so that the 30 timed calls start from a frame already
  // paced. At 60 a second they should take 0.5 s; the test accepts 0.498 up to 1.5.
  window_->paceFrame(60);
  const double start = window_->now();
  for (int i = 0; i < frames; ++i) window_->paceFrame(60);
  const double took = window_->now() - start;
  EXPECT_GE(took, frames / 60.0 - 0.002);
  // Loose: a busy machine oversleeps; this only catches a pace far too slow.
  EXPECT_LT(took, frames / 60.0 + 1.0);
}

TEST_F(WindowTest, ScreenshotReadsTheWindowsPixels) {
  FixtureAssets assets;
  assets.art("red.svg", squareSvg("#ff0000"));
  const SpriteId red = assets.sprite("Red", "red.svg", {50, 50});
  std::string error;
  auto renderer = window_->createRenderer(assets.catalog, assets.dir(), "", nullptr, error);
  ASSERT_TRUE(renderer) << error;
  Scene scene;
  GameObject& o = scene.add("Car");
  o.transform.x = 100;
  // Below the middle of the view, since the scene's y points up.
  o.transform.y = -200;
  o.addSprite().sprite = red;
  renderer->render(scene);
  const RgbaImage shot = shoot(*renderer, scene, assets.file("window.png"));
  ASSERT_EQ(shot.width, W);
  ASSERT_EQ(shot.height, H);
  // Pixels per scene unit, for a view 800 units high: 768 / 800 is 0.96.
  const double ppu = H / 800.0;
  const Box b = boundsWhere(shot, isRed);
  EXPECT_NEAR((b.left + b.right) / 2.0, W / 2.0 + 100 * ppu, 1.0) << b;
  // Image rows count downwards, so y -200 is added: 384 + 192 puts the square's centre at row 576,
  // and its 50 units come out 48 pixels wide.
  EXPECT_NEAR((b.top + b.bottom) / 2.0, H / 2.0 + 200 * ppu, 1.0) << b;
  EXPECT_NEAR(b.right - b.left, 50 * ppu, 1.0) << b;
}

}  // namespace
}  // namespace vk::sdl::test
