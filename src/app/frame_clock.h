#pragma once

#include <algorithm>

namespace vk::app {

// The game's step for `seconds` of wall time since the last frame: a frame
// held up (a dragged window, a breakpoint, a page in the background) moves
// the game by a tenth of a second at most, and a clock that went back by
// nothing.
inline float frameStep(double seconds) { return static_cast<float>(std::clamp(seconds, 0.0, 0.1)); }

}  // namespace vk::app
