/*
 * Feeds made-up input into SDL so that the window's event loop meets it as it would the real
 * thing. Most functions fill a zeroed SDL_Event, add the window's id where the type has one, and
 * queue it through push, so nothing reacts until the queue is next polled. Resizing and the
 * virtual gamepad instead change SDL's own state and leave SDL to raise the events.
 */
#include "platform/sdl/synthetic_events.h"

#include <SDL.h>

namespace vk::sdl::synthetic {
namespace {

// SDL copies the event into its queue, so callers may pass a local.
void push(SDL_Event& e) {
  e.common.timestamp = SDL_GetTicks();
  SDL_PushEvent(&e);
}

// The window the test opened: the keyboard's focus where there is one, else
// the newest window SDL knows (ids count up from 1).
SDL_Window* testWindow() {
  SDL_Window* window = SDL_GetKeyboardFocus();
  // An id counts as the newest when the next one is unused: with windows 1 and 2 open, 1 is passed
  // over and 2 taken.
  for (Uint32 id = 1; !window && id < 4096; ++id) {
    SDL_Window* w = SDL_GetWindowFromID(id);
    if (w && !SDL_GetWindowFromID(id + 1)) window = w;
  }
  return window;
}

Uint32 windowId() {
  SDL_Window* w = testWindow();
  return w ? SDL_GetWindowID(w) : 0;
}

}  // namespace

// The window id matters here: SDL's renderer converts mouse positions to its logical size only for
// its own window.
void mouseButton(bool down, int x, int y, bool fromTouch) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = windowId();
  e.button.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
  e.button.clicks = 1;
  e.button.x = x;
  e.button.y = y;
  push(e);
}

void mouseMotion(int x, int y, bool fromTouch) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = windowId();
  e.motion.which = fromTouch ? SDL_TOUCH_MOUSEID : 0;
  e.motion.x = x;
  e.motion.y = y;
  push(e);
}

// x and y are fractions of the window, y down: on a game screen 800 pixels high, SdlWindow turns y
// 0.25 into 600.
void finger(Finger action, long long fingerId, float x, float y, bool fromMouse) {
  SDL_Event e{};
  e.type = action == Finger::Down ? SDL_FINGERDOWN : action == Finger::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
  e.tfinger.touchId = fromMouse ? SDL_MOUSE_TOUCHID : 1;
  e.tfinger.fingerId = fingerId;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = action == Finger::Up ? 0.0f : 1.0f;
  e.tfinger.windowID = windowId();
  push(e);
}

void key(Key key, bool down, bool alt) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = windowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  if (alt) e.key.keysym.mod = KMOD_LALT;
  struct Code {
    SDL_Keycode sym;
    SDL_Scancode scancode;
  };
  // Indexed by Key's numeric value, so the rows must keep the enum's order.
  static constexpr Code kCodes[] = {
      {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE}, {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK}, {SDLK_SPACE, SDL_SCANCODE_SPACE},
      {SDLK_LEFT, SDL_SCANCODE_LEFT},     {SDLK_RIGHT, SDL_SCANCODE_RIGHT},     {SDLK_a, SDL_SCANCODE_A},
      {SDLK_d, SDL_SCANCODE_D},           {SDLK_RETURN, SDL_SCANCODE_RETURN},   {SDLK_p, SDL_SCANCODE_P},
      {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE}, {SDLK_F11, SDL_SCANCODE_F11},   {SDLK_q, SDL_SCANCODE_Q}};
  const Code& c = kCodes[static_cast<int>(key)];
  e.key.keysym.sym = c.sym;
  e.key.keysym.scancode = c.scancode;
  push(e);
}

// Only the notice is sent; the real window is not minimised, hidden or closed.
void window(WindowChange change) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = windowId();
  switch (change) {
    case WindowChange::FocusLost: e.window.event = SDL_WINDOWEVENT_FOCUS_LOST; break;
    case WindowChange::FocusGained: e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED; break;
    case WindowChange::Minimised: e.window.event = SDL_WINDOWEVENT_MINIMIZED; break;
    case WindowChange::Restored: e.window.event = SDL_WINDOWEVENT_RESTORED; break;
    case WindowChange::Hidden: e.window.event = SDL_WINDOWEVENT_HIDDEN; break;
    case WindowChange::Shown: e.window.event = SDL_WINDOWEVENT_SHOWN; break;
    case WindowChange::Close: e.window.event = SDL_WINDOWEVENT_CLOSE; break;
  }
  push(e);
}

void enterBackground() {
  SDL_Event e{};
  e.type = SDL_APP_WILLENTERBACKGROUND;
  push(e);
}

void enterForeground() {
  SDL_Event e{};
  e.type = SDL_APP_DIDENTERFOREGROUND;
  push(e);
}

// Really resizes the window, because SdlWindow reads the new size from the renderer, not from the
// event.
void resize(int w, int h) {
  if (SDL_Window* window = testWindow()) SDL_SetWindowSize(window, w, h);
}

Gamepad::Gamepad() {
  index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                     SDL_CONTROLLER_BUTTON_MAX, 0);
  if (index_ >= 0) joystick_ = SDL_JoystickOpen(index_);
}

Gamepad::~Gamepad() { unplug(); }

void Gamepad::button(int button, bool down) {
  if (!joystick_) return;
  SDL_JoystickSetVirtualButton(static_cast<SDL_Joystick*>(joystick_), button, down ? 1 : 0);
  // Setting a virtual button only stores its state; the update makes SDL notice the change and
  // raise events.
  SDL_JoystickUpdate();
}

void Gamepad::axis(int axis, float value) {
  if (!joystick_) return;
  // From -1 to 1; 0.5 becomes 16383, the fraction cut off.
  SDL_JoystickSetVirtualAxis(static_cast<SDL_Joystick*>(joystick_), axis, static_cast<Sint16>(value * 32767.0f));
  SDL_JoystickUpdate();
}

void Gamepad::unplug() {
  if (!joystick_) return;
  SDL_JoystickClose(static_cast<SDL_Joystick*>(joystick_));
  // Cleared so that the destructor does nothing after an explicit unplug.
  joystick_ = nullptr;
  SDL_JoystickDetachVirtual(index_);
}

void quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  push(e);
}

}  // namespace vk::sdl::synthetic
