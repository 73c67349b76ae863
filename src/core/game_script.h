#pragma once

#include "core/activity_latch.h"
#include "core/screen_fields.h"
#include "core/shared_state.h"
#include "platform/script.h"

namespace vk::game {

// The base of every game script: it holds the game's shared state and the
// screen fields, so a script holds only its own rules.
//
// The steps, as the frame loop calls them (see platform/script.h):
// - firstFrame: the base takes the screen fields (screen size and its scale
//   from the 480 x 800 reference screen), then calls onFirstFrame, where the
//   script takes its own component handles, lays its screen items out and
//   publishes what other scripts read in their per-frame steps; then
//   onLayout, where it sizes and places its screen items from the screen
//   fields, which runs again whenever the screen changes size. References to
//   other objects are never looked up here: the scene hands them in when it
//   is built.
// - perFrame: the script's rules, once a frame. A script never calls another
//   one; it reads and writes the shared state, and a value another script
//   writes may be one frame old.
// - onOverlap: once per physics step for every overlapping box; the other
//   object is told apart by its contact kind (core/contact_kind.h), never by
//   comparing its name.
// - onPress, onRelease: pointer handlers of a screen image.
class GameScript : public Script {
 public:
  void firstFrame(Context& ctx) final {
    screen_ = ScreenFields::of(ctx);
    onFirstFrame(ctx);
    onLayout(ctx);
  }
  void screenChanged(Context& ctx) final {
    screen_ = ScreenFields::of(ctx);
    onLayout(ctx);
  }

 protected:
  explicit GameScript(SharedState& shared) : s_(shared) {}
  virtual void onFirstFrame(Context&) {}
  // Lays the script's screen items out from the screen fields: after the
  // first-frame step, and again whenever the screen changes its size.
  virtual void onLayout(Context&) {}

  SharedState& s_;
  ScreenFields screen_;
};

// A script with an activity latch: the pair of the wanted activity
// `sost_Object_New` and the current one `sost_Object_Tek`, run at the top of
// the per-frame step through latch(). What the latch switches starts shown
// when the latch starts on and hidden when it starts off.
class LatchedScript : public GameScript {
 public:
  // The wanted activity: the script's own, or its class's one shared static.
  bool& sost_Object_New;
  bool sost_Object_Tek;

 protected:
  LatchedScript(SharedState& shared, bool startsOn)
      : GameScript(shared), sost_Object_New(ownWanted_), sost_Object_Tek(startsOn), ownWanted_(startsOn) {}
  // For a script whose wanted activity is a shared static of its class,
  // held in the shared state; the current activity is always its own.
  LatchedScript(SharedState& shared, bool startsOn, bool& sharedWanted)
      : GameScript(shared), sost_Object_New(sharedWanted), sost_Object_Tek(startsOn) {}

  // Stores the wanted activity and lets the current one follow; the change
  // tells the script to show, hide or set itself up.
  LatchChange latch(bool wanted) { return updateLatch(wanted, sost_Object_New, sost_Object_Tek); }

 private:
  bool ownWanted_ = false;
};

}  // namespace vk::game
