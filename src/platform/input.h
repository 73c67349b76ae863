#pragma once

namespace vk {

// What the backend saw of the pointer and the back key since the last frame.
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

// Collects backend events between frames.
class InputCollector {
 public:
  void pointerDown(float x, float y) {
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
    raw_.pointerX = x;
    raw_.pointerY = y;
  }
  void pointerUp(float x, float y) {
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
  void backDown() {
    if (!raw_.backDown) ++raw_.backPresses;
    raw_.backDown = true;
  }
  void backUp() { raw_.backDown = false; }
  // The app is back from the background or another window: what came while
  // it was away is dropped, and its first frame back is told it was away.
  void cameBack() {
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
    return r;
  }
  const RawInput& peek() const { return raw_; }

 private:
  RawInput raw_;
};

}  // namespace vk
