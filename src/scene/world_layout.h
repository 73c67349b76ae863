#pragma once

#include <algorithm>

#include "platform/scene.h"
#include "platform/screen_layout.h"
#include "scene/scene_env.h"

namespace vk::game {

// Depth of every kind of world sprite, back to front (larger is drawn later).
namespace world_depth {

constexpr float kRoad = 0.0f;
constexpr float kRoadMarks = 1.0f;  // zebra crossing, sand patch
constexpr float kRecordLine = 1.5f;  // the record line and its figure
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
constexpr float kVerge = 12.5f;           // the strip above the world on screens taller than 2:1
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

// The camera: world y -400 ... 400 over the screen's height. On screens
// taller than 2:1 that would show less than 400 across: there the world lies
// in a band at the bottom of the screen that shows x -210 ... 210, so the
// player's car, held within x -180 ... 180, is wholly on the screen (a bus
// is 58 wide), and the strip above the band holds the run's read-outs and a
// banner's place.
constexpr Camera kWorldCamera{0.0f, 0.0f, 800.0f, 420.0f, 2.0f};

inline WorldView worldView(int screenW, int screenH) { return vk::worldView(kWorldCamera, screenW, screenH); }

// World units to pixels of this screen.
inline float pixelsPerUnit(int screenW, int screenH) { return static_cast<float>(worldView(screenW, screenH).ppu); }
inline float pixelsPerUnit(const SceneEnv& env) { return pixelsPerUnit(env.screenW, env.screenH); }

// The world's visible width: 480 on the reference screen, 420 on a
// 1080 x 2400 phone.
inline float visibleWorldWidth(int screenW, int screenH) {
  return static_cast<float>(screenW) / pixelsPerUnit(screenW, screenH);
}
inline float visibleWorldWidth(const SceneEnv& env) { return visibleWorldWidth(env.screenW, env.screenH); }

// The world y drawn at a fraction of the screen's height (0 the bottom edge,
// 1 the top): on screens up to 2:1 (fraction - 0.5) x 800.
inline float worldYAtHeight(int screenW, int screenH, float fraction) {
  const WorldView v = worldView(screenW, screenH);
  return static_cast<float>((fraction * screenH - v.centreY) / v.ppu);
}
inline float worldYAtHeight(const SceneEnv& env, float fraction) {
  return worldYAtHeight(env.screenW, env.screenH, fraction);
}

// How much larger screen items (whose sizes follow the screen's height) are
// than world units here: 1 up to 2:1, more in the band of a taller screen.
// World pictures that carry screen text grow by it, to keep holding the text.
inline float screenItemGrowth(const SceneEnv& env) {
  return heightScale(env.screenH) / pixelsPerUnit(env);
}

// The strip above the world's band, in world units: its height (0 on screens
// up to 2:1) and its centre.
inline float stripHeight(int screenW, int screenH) {
  return worldYAtHeight(screenW, screenH, 1.0f) - 400.0f;
}

// The scale of world items drawn for the full reference width (the control
// picture, the gauge), so that they fit on narrower screens.
inline float fitScale(int screenW, int screenH) {
  return std::min(1.0f, visibleWorldWidth(screenW, screenH) / 480.0f);
}
inline float fitScale(const SceneEnv& env) { return fitScale(env.screenW, env.screenH); }

// The run's read-outs stand in a row at the top: the condition gauge at the
// left, the speed and distance on a strip beside it. The row keeps clear of
// the band a banner covers across the top, 1/16 of the height.
namespace readout_row {
constexpr float kBelowBanner = 4.0f;  // the row's top below the banner's band
constexpr float kMargin = 8.0f;             // to the screen's sides
constexpr float kGap = 6.0f;                // between the gauge and the strip
constexpr float kGaugeW = 145.0f, kGaugeH = 29.0f;
constexpr float kStripH = 30.0f;

// The gauge is drawn at the fit scale of the screen, so that the strip keeps
// room beside it on narrow screens.
inline float gaugeX(int screenW, int screenH) {
  return -visibleWorldWidth(screenW, screenH) / 2.0f + kMargin + kGaugeW * fitScale(screenW, screenH) / 2.0f;
}
// The banner's band in world units: 50 on screens up to 2:1.
inline float bannerBand(int screenW, int screenH) {
  return static_cast<float>(screenH) / 16.0f / pixelsPerUnit(screenW, screenH);
}
inline float rowCentreY(int screenW, int screenH) {
  return worldYAtHeight(screenW, screenH, 1.0f) - bannerBand(screenW, screenH) - kBelowBanner -
         kGaugeH * fitScale(screenW, screenH) / 2.0f;
}

// The strip's rectangle in pixels from the screen's bottom-left corner.
inline PixelRect stripPixels(int screenW, int screenH) {
  const float halfW = visibleWorldWidth(screenW, screenH) / 2.0f;
  const float left = -halfW + kMargin + kGaugeW * fitScale(screenW, screenH) + kGap, right = halfW - kMargin;
  const WorldView v = worldView(screenW, screenH);
  const float ppu = static_cast<float>(v.ppu);
  const float bottom = rowCentreY(screenW, screenH) - kStripH / 2.0f;
  return {static_cast<float>(v.centreX) + left * ppu, static_cast<float>(v.centreY) + bottom * ppu,
          (right - left) * ppu, kStripH * ppu};
}
}  // namespace readout_row

}  // namespace vk::game
