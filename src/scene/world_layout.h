#pragma once

#include <algorithm>

#include "scene/scene_env.h"

namespace vk::game {

// Depth of every kind of world sprite, back to front (larger is drawn later).
namespace world_depth {

constexpr float kRoad = 0.0f;
constexpr float kRoadMarks = 1.0f;  // zebra crossing, sand patch
constexpr float kTreeShadows = 2.0f;
constexpr float kShadows = 3.0f;  // car and pedestrian shadows
constexpr float kPedestrians = 4.0f;
constexpr float kTraffic = 5.0f;
constexpr float kPlayerCar = 6.0f;
constexpr float kSmoke = 7.0f;
constexpr float kExplosion = 8.0f;
constexpr float kEmbankmentRamps = 9.0f;  // and the deck's shadow
constexpr float kTrees = 10.0f;
constexpr float kHouses = 11.0f;
constexpr float kEmbankmentDeck = 12.0f;  // and the cars crossing on it
constexpr float kControl = 13.0f;
constexpr float kGauge = 14.0f;
constexpr float kDialogBacking = 15.0f;  // above everything of the world
constexpr float kEndGlass = 16.0f;       // the end-of-run overlay
constexpr float kStars = 17.0f;          // the rating, which shows before the overlay

}  // namespace world_depth

// Layers of the trigger boxes; every box not named here is on layer 0. The
// boxes of the road's hazards (pedestrians, the sand patch) and of the
// roadside obstacles (houses, the embankment) have a layer of their own, so
// that a drive on an empty road can silence them.
namespace box_layer {

constexpr int kHazards = 1;

}  // namespace box_layer

// The world shows 800 units over the screen's height, so its visible width
// depends on the screen's shape: 480 on the reference screen, 360 on a
// 1080 x 2400 phone.
inline float visibleWorldWidth(int screenW, int screenH) {
  return 800.0f * static_cast<float>(screenW) / static_cast<float>(screenH);
}
inline float visibleWorldWidth(const SceneEnv& env) { return visibleWorldWidth(env.screenW, env.screenH); }

// The scale of world items drawn for the full reference width (the control
// picture, the gauge), so that they fit on narrower screens.
inline float fitScale(int screenW, int screenH) {
  return std::min(1.0f, visibleWorldWidth(screenW, screenH) / 480.0f);
}
inline float fitScale(const SceneEnv& env) { return fitScale(env.screenW, env.screenH); }

// World units to pixels of this screen.
inline float pixelsPerUnit(const SceneEnv& env) { return static_cast<float>(env.screenH) / 800.0f; }

// The run's read-outs stand in a row at the top: the condition gauge at the
// left, the speed and distance on a strip beside it. The row keeps clear of
// the band a banner covers across the top, 1/16 of the height.
namespace readout_row {
constexpr float kBannerBand = 50.0f;        // world units
constexpr float kTop = kBannerBand + 4.0f;  // the row's top, below the screen's
constexpr float kMargin = 8.0f;             // to the screen's sides
constexpr float kGap = 6.0f;                // between the gauge and the strip
constexpr float kGaugeW = 145.0f, kGaugeH = 29.0f;
constexpr float kStripH = 30.0f;

// The gauge is drawn at the fit scale of the screen, so that the strip keeps
// room beside it on narrow screens.
inline float gaugeX(int screenW, int screenH) {
  return -visibleWorldWidth(screenW, screenH) / 2.0f + kMargin + kGaugeW * fitScale(screenW, screenH) / 2.0f;
}
inline float rowCentreY(int screenW, int screenH) { return 400.0f - kTop - kGaugeH * fitScale(screenW, screenH) / 2.0f; }

// The strip's rectangle in pixels from the screen's bottom-left corner.
inline PixelRect stripPixels(int screenW, int screenH) {
  const float halfW = visibleWorldWidth(screenW, screenH) / 2.0f;
  const float left = -halfW + kMargin + kGaugeW * fitScale(screenW, screenH) + kGap, right = halfW - kMargin;
  const float ppu = static_cast<float>(screenH) / 800.0f;
  const float bottom = rowCentreY(screenW, screenH) - kStripH / 2.0f;
  return {screenW / 2.0f + left * ppu, screenH / 2.0f + bottom * ppu, (right - left) * ppu, kStripH * ppu};
}
}  // namespace readout_row

}  // namespace vk::game
