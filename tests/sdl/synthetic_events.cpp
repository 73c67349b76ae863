/*
 * Builds SDL events by hand and puts them on SDL's own queue, so that code which polls the queue
 * meets them as if the system had sent them. Each public function zero-fills an SDL_Event, sets
 * the type with the fields that belong to it, and ends in push(), which stamps the time. Input and
 * window events also carry the id of the window that has the keyboard focus. The events wait in
 * the order they were pushed until the program pumps.
 */
#include "synthetic_events.h"

#include <SDL.h>

namespace vk::sdl::synthetic {
namespace {

void push(SDL_Event& e) {
  e.common.timestamp = SDL_GetTicks();
  // SDL copies the event into its queue, so the caller's local may go out of scope at once.
  SDL_PushEvent(&e);
}

Uint32 windowId() {
  SDL_Window* w = SDL_GetKeyboardFocus();
  // SDL numbers its windows from 1, so 0 means no window.
  return w ? SDL_GetWindowID(w) : 0;
}

}  // namespace

void mouseButton(bool down, int x, int y, bool fromTouch) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.windowID = windowId();
  // SDL marks the mouse events it makes from touches with this id, which lets a receiver tell a
  // copy from a real click.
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

void finger(Finger action, long long fingerId, float x, float y, bool fromMouse) {
  SDL_Event e{};
  e.type = action == Finger::Down ? SDL_FINGERDOWN : action == Finger::Up ? SDL_FINGERUP : SDL_FINGERMOTION;
  // The mirror case: SDL_MOUSE_TOUCHID marks a touch made from the mouse, while 1 stands for an
  // ordinary touch device.
  e.tfinger.touchId = fromMouse ? SDL_MOUSE_TOUCHID : 1;
  e.tfinger.fingerId = fingerId;
  e.tfinger.x = x;
  e.tfinger.y = y;
  e.tfinger.pressure = action == Finger::Up ? 0.0f : 1.0f;
  e.tfinger.windowID = windowId();
  push(e);
}

void key(Key key, bool down) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.windowID = windowId();
  e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  // Both the sym and the scancode are set, so a receiver may read either.
  switch (key) {
    case Key::Escape:
      e.key.keysym.sym = SDLK_ESCAPE;
      e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      break;
    case Key::AndroidBack:
      e.key.keysym.sym = SDLK_AC_BACK;
      e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
      break;
    case Key::Space:
      e.key.keysym.sym = SDLK_SPACE;
      e.key.keysym.scancode = SDL_SCANCODE_SPACE;
      break;
  }
  push(e);
}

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

void quit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  push(e);
}

}  // namespace vk::sdl::synthetic
