#pragma once

namespace vk {

class Context;
class GameObject;

// The behaviour attached to one scene object. The frame loop calls the steps;
// a script reaches the world only through the context it is handed, and never
// reads a clock: time arrives as the frame delta and the physics step delta.
class Script {
 public:
  virtual ~Script() = default;

  // Once, at start, before any first-frame step. Only the game's keeper of the
  // shared state uses it.
  virtual void onCreate(Context&) {}
  // Once, at start, after every on-create step and before any per-frame step:
  // take component handles, compute screen scales, publish what others read.
  virtual void firstFrame(Context&) {}
  // When the screen changed its size (a window resized or made full screen),
  // before the next frame: lay the screen items out again for the new size.
  virtual void screenChanged(Context&) {}
  // Once per frame, after the physics steps and the pointer handlers.
  virtual void perFrame(Context&) {}
  // Once per physics step for every other enabled trigger box that overlaps
  // this object's box; `stepDelta` is the physics step's length.
  virtual void onOverlap(Context&, GameObject& other, float stepDelta) {
    (void)other;
    (void)stepDelta;
  }
  // A press that began on this object's screen image, and its release.
  virtual void onPress(Context&) {}
  virtual void onRelease(Context&) {}

  GameObject& object() const { return *object_; }

 private:
  friend class GameObject;
  GameObject* object_ = nullptr;
};

}  // namespace vk
