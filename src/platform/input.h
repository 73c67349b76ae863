#pragma once

#include <array>
#include <cstdint>

#include "platform/keys.h"

namespace vk {

// What a key (or gamepad control) that stands for one game key did since the last frame.
struct KeyFlags {
  bool down = false;  // held now, by any of its sources
  int presses = 0;    // down transitions since the last frame
};

// What the backend saw of the pointer, the back key and the other keys since the last frame.
struct RawInput {
  float pointerX = 0.0f;  // latest position, pixels from the bottom-left corner
  float pointerY = 0.0f;
  bool pointerDown = false;  // primary button or touch, as it is now
  int pointerPresses = 0;    // down transitions since the last frame
  int pointerReleases = 0;   // up transitions since the last frame
  // Where the last press and the last release since the last frame were: a
  // move after them in the same frame does not carry them along.
  float pressX = 0.0f, pressY = 0.0f;
  float releaseX = 0.0f, releaseY = 0.0f;
  bool backDown = false;
  int backPresses = 0;
  // The app lost the focus or went to the background since the last frame.
  bool focusLost = false;
  std::array<KeyFlags, kGameKeyCount> keys{};  // Back is backDown / backPresses
  float stickX = 0.0f;  // the gamepad's left stick as it is now, -1 left ... 1 right

  KeyFlags& key(GameKey k) { return keys[static_cast<std::size_t>(k)]; }
  const KeyFlags& key(GameKey k) const { return keys[static_cast<std::size_t>(k)]; }
};

// The input of one frame as scripts see it. "Held" counts a press that went
// down and up again between two frames, so a quick tap is never lost.
struct InputState {
  float pointerX = 0.0f;
  float pointerY = 0.0f;
  bool pointerHeld = false;
  bool pointerPressed = false;
  bool pointerReleased = false;
  // Where this frame's press and release happened; the pointer's position
  // when there was none.
  float pressX = 0.0f, pressY = 0.0f;
  float releaseX = 0.0f, releaseY = 0.0f;
  bool backHeld = false;
  bool focusLost = false;

  static InputState from(const RawInput& raw) {
    InputState s;
    s.pointerX = raw.pointerX;
    s.pointerY = raw.pointerY;
    s.pressX = raw.pointerPresses > 0 ? raw.pressX : raw.pointerX;
    s.pressY = raw.pointerPresses > 0 ? raw.pressY : raw.pointerY;
    s.releaseX = raw.pointerReleases > 0 ? raw.releaseX : raw.pointerX;
    s.releaseY = raw.pointerReleases > 0 ? raw.releaseY : raw.pointerY;
    s.pointerHeld = raw.pointerDown || raw.pointerPresses > 0;
    s.pointerPressed = raw.pointerPresses > 0;
    s.pointerReleased = raw.pointerReleases > 0;
    s.backHeld = raw.backDown || raw.backPresses > 0;
    s.focusLost = raw.focusLost;
    return s;
  }
};

// Told of every event a collector takes in that changes what it holds, in
// the order it takes them (a session's recording).
class InputWatcher {
 public:
  virtual ~InputWatcher() = default;
  virtual void pointerDown(float x, float y) = 0;
  virtual void pointerMove(float x, float y) = 0;
  virtual void pointerUp(float x, float y) = 0;
  virtual void key(KeySource source, bool down) = 0;
  virtual void stick(float x) = 0;
  virtual void cameBack() = 0;
};

// Collects backend events between frames.
class InputCollector {
 public:
  // nullptr: no watcher. It must outlive the collector or be taken away.
  void watch(InputWatcher* watcher) { watcher_ = watcher; }

  void pointerDown(float x, float y) {
    if (watcher_) watcher_->pointerDown(x, y);
    raw_.pointerX = x;
    raw_.pointerY = y;
    if (!raw_.pointerDown) {
      ++raw_.pointerPresses;
      raw_.pressX = x;
      raw_.pressY = y;
    }
    raw_.pointerDown = true;
  }
  void pointerMove(float x, float y) {
    if (watcher_) watcher_->pointerMove(x, y);
    raw_.pointerX = x;
    raw_.pointerY = y;
  }
  void pointerUp(float x, float y) {
    if (watcher_) watcher_->pointerUp(x, y);
    raw_.pointerX = x;
    raw_.pointerY = y;
    if (raw_.pointerDown) {
      ++raw_.pointerReleases;
      raw_.releaseX = x;
      raw_.releaseY = y;
    }
    raw_.pointerDown = false;
  }
  void pointerUp() { pointerUp(raw_.pointerX, raw_.pointerY); }
  // The phone's Back button (and whatever else the backend calls the back key).
  void backDown() { keyDown(KeySource::BackButton); }
  void backUp() { keyUp(KeySource::BackButton); }

  // A key or gamepad button; a repeat of one already down is no new press.
  void keyDown(KeySource source) {
    const std::uint32_t bit = bitOf(source);
    if (held_ & bit) return;
    if (watcher_) watcher_->key(source, true);
    const GameKey k = gameKeyOf(source);
    if (!anyHeld(k)) {
      if (k == GameKey::Back) ++raw_.backPresses;
      else ++raw_.key(k).presses;
    }
    held_ |= bit;
    refresh(k);
  }
  void keyUp(KeySource source) {
    if (!(held_ & bitOf(source))) return;
    if (watcher_) watcher_->key(source, false);
    held_ &= ~bitOf(source);
    refresh(gameKeyOf(source));
  }
  // The left stick's horizontal axis as the device reports it, -1 ... 1.
  void stickX(float x) {
    raw_.stickX = x < -1.0f ? -1.0f : x > 1.0f ? 1.0f : x;
    if (watcher_) watcher_->stick(raw_.stickX);
  }

  // Everything let go at once: the window lost its focus, the gamepad went away.
  void releaseKeys() {
    for (int s = 0; s < kKeySourceCount; ++s) keyUp(static_cast<KeySource>(s));
    stickX(0.0f);
  }
  void releaseKeys(bool gamepad) {
    for (int s = 0; s < kKeySourceCount; ++s)
      if (isGamepad(static_cast<KeySource>(s)) == gamepad) keyUp(static_cast<KeySource>(s));
    if (gamepad) stickX(0.0f);
  }
  // The app is back from the background or another window: what came while
  // it was away is dropped, and its first frame back is told it was away.
  void cameBack() {
    if (watcher_) watcher_->cameBack();
    take();
    raw_.focusLost = true;
  }

  // The input gathered since the last call; counts start again from zero.
  RawInput take() {
    RawInput r = raw_;
    raw_.pointerPresses = 0;
    raw_.pointerReleases = 0;
    raw_.backPresses = 0;
    raw_.focusLost = false;
    for (KeyFlags& k : raw_.keys) k.presses = 0;
    return r;
  }
  const RawInput& peek() const { return raw_; }

 private:
  static std::uint32_t bitOf(KeySource s) { return std::uint32_t{1} << static_cast<int>(s); }
  bool anyHeld(GameKey k) const {
    for (int s = 0; s < kKeySourceCount; ++s)
      if ((held_ & bitOf(static_cast<KeySource>(s))) && gameKeyOf(static_cast<KeySource>(s)) == k) return true;
    return false;
  }
  void refresh(GameKey k) {
    if (k == GameKey::Back) raw_.backDown = anyHeld(k);
    else raw_.key(k).down = anyHeld(k);
  }

  RawInput raw_;
  std::uint32_t held_ = 0;  // the sources held, a bit each
  InputWatcher* watcher_ = nullptr;
};

}  // namespace vk
