#pragma once

#include "platform/saturate.h"
#include "platform/context.h"
#include "platform/geometry.h"

namespace vk::game {

// The screen's size and its scale from the 480 x 800 reference screen, taken
// once in a script's first-frame step.
struct ScreenFields {
  float screenW = 480.0f;
  float screenH = 800.0f;
  float koefW = 1.0f;
  float koefH = 1.0f;

  static ScreenFields of(const Context& ctx) {
    ScreenFields f;
    f.screenW = static_cast<float>(ctx.screenWidth());
    f.screenH = static_cast<float>(ctx.screenHeight());
    f.koefW = f.screenW / 480.0f;
    f.koefH = f.screenH / 800.0f;
    return f;
  }

  // A rectangle of the reference screen on this one.
  PixelRect scaled(float x, float y, float w, float h) const {
    return {x * koefW, y * koefH, w * koefW, h * koefH};
  }
  // A font size of the reference screen, cut to a whole number.
  int fontSize(float reference) const { return saturatingCast(reference * koefH); }
};

}  // namespace vk::game
