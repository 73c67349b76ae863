#pragma once

// The browser's pause button (web/vk_pause.js): phones without a Back button
// pause a run with it. It is the back key: it shows exactly while a press of
// Back would open the stop dialog, and stands below the read-out row at the
// right, clear of the banner's band, the gauge and the strip.

#include "core/shared_state.h"
#include "platform/geometry.h"

namespace vk::app {

// The button's side in world units, as the read-outs' sizes are.
constexpr float kPauseButtonSide = 40.0f;

struct PauseButton {
  bool shown = false;
  PixelRect rect;  // pixels from the screen's bottom-left corner
};

PauseButton pauseButton(const game::SharedState& shared, int screenW, int screenH);

}  // namespace vk::app
