#pragma once

// Puts input into SDL's event queue as if the system had sent it, so that the
// backend's tests can drive a window without a person or a display. Positions
// are window points (y down) for the mouse and fractions of the window for
// fingers, as SDL reports them. The window must be open.

namespace vk::sdl::synthetic {

// `fromTouch`: the copy SDL makes of a touch for programs that only read the mouse.
void mouseButton(bool down, int x, int y, bool fromTouch = false);
void mouseMotion(int x, int y, bool fromTouch = false);

enum class Finger { Down, Motion, Up };
// `fromMouse`: the copy SDL makes of a mouse press for programs that only read touches.
void finger(Finger action, long long fingerId, float x, float y, bool fromMouse = false);

enum class Key { Escape, AndroidBack, Space, Left, Right, A, D, Return, P, Backspace, F11, Q };
// `alt`: with the Alt key held.
void key(Key key, bool down, bool alt = false);

enum class WindowChange { FocusLost, FocusGained, Minimised, Restored, Hidden, Shown, Close };
void window(WindowChange change);

void enterBackground();
void enterForeground();
void quit();
// Resizes the window as a person dragging its border would (points).
void resize(int w, int h);

// A gamepad plugged in (SDL's virtual game controller), its controls, and
// its unplugging; the window must be listening to gamepads. The buttons and
// axes are SDL's game controller ones.
class Gamepad {
 public:
  Gamepad();
  ~Gamepad();
  Gamepad(const Gamepad&) = delete;
  Gamepad& operator=(const Gamepad&) = delete;
  bool plugged() const { return joystick_ != nullptr; }
  void button(int button, bool down);
  void axis(int axis, float value);  // -1 ... 1
  void unplug();

 private:
  int index_ = -1;
  void* joystick_ = nullptr;
};

}  // namespace vk::sdl::synthetic
