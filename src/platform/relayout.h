#pragma once

namespace vk {

class Scene;

// Lays a live scene out for another screen. `before` and `after` are the same
// scene built afresh for the old and the new screen: whatever the two builds
// differ in (an object's position or scale, a screen image's rectangle or
// anchor, a label's offset, anchor or font size) the scene worked out from the
// screen, and the live scene takes the new build's value; everything else,
// which the scripts changed while playing, stays. The scripts then lay their
// own items out again (Script::screenChanged). False, changing nothing, when
// the builds are not this scene's objects in this order.
bool relayoutScene(Scene& live, const Scene& before, const Scene& after);

}  // namespace vk
