#pragma once

#include <string>

namespace vk {

// What a key does in the game. Several keys and gamepad controls do each.
enum class GameKey {
  Left,   // steer left: the left arrow zone, or the wheel towards its left lock
  Right,  // steer right
  Enter,  // the tap a screen asks for, or the answer chosen in a dialog
  Pause,  // the stop dialog during a run
  Back,   // the phone's Back key (kept apart in RawInput, as backDown / backPresses)
};
// The game keys RawInput::keys holds: all but Back.
constexpr int kGameKeyCount = 4;

// Every key and gamepad button the game listens to.
enum class KeySource {
  ArrowLeft, A, ArrowRight, D, Return, Space, P, Escape, Backspace, BackButton,
  PadLeft, PadRight, PadA, PadB, PadStart,
};
constexpr int kKeySourceCount = 15;

constexpr GameKey gameKeyOf(KeySource s) {
  switch (s) {
    case KeySource::ArrowLeft: case KeySource::A: case KeySource::PadLeft: return GameKey::Left;
    case KeySource::ArrowRight: case KeySource::D: case KeySource::PadRight: return GameKey::Right;
    case KeySource::Return: case KeySource::Space: case KeySource::PadA: return GameKey::Enter;
    case KeySource::P: case KeySource::PadStart: return GameKey::Pause;
    case KeySource::Escape: case KeySource::Backspace: case KeySource::BackButton: case KeySource::PadB:
      return GameKey::Back;
  }
  return GameKey::Back;
}

constexpr bool isGamepad(KeySource s) {
  return s == KeySource::PadLeft || s == KeySource::PadRight || s == KeySource::PadA || s == KeySource::PadB ||
         s == KeySource::PadStart;
}

// The keyboard's keys by the names the scripted mode writes them: left, right,
// a, d, enter, space, p, escape, backspace, back. False for another name.
bool keyByName(const std::string& name, KeySource& out);
// The gamepad's buttons by name: a, b, start, dpleft, dpright.
bool padButtonByName(const std::string& name, KeySource& out);

// The stick's share of a full push beyond its dead zone, -1 ... 1; 0 inside it.
float stickBeyondDeadZone(float x);
constexpr float kStickDeadZone = 0.25f;

}  // namespace vk
