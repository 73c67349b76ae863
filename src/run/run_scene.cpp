// The run: the countdown on its disc, the speed and distance read-out on its
// strip, and the stop dialog.

#include "run/run_parts.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

#include "run/otschet_start.h"
#include "run/stop_game.h"
#include "run/text_distance.h"
#include "scene/scene_helpers.h"
#include "scene/world_layout.h"

namespace vk::game {
namespace {

// The countdown's centre, in world units above the screen's centre: over the
// road ahead and clear of the stop dialog, which may open during it and is
// drawn below every screen item. Its disc is as high as the band it lies in,
// which is wider than high on any screen, so it grows with the digits.
constexpr float kCountdownY = 225.0f;
constexpr float kCountdownDisc = 150.0f;
constexpr ScreenArea kCountdownArea{0.1f, 0.9f, (400.0f + kCountdownY - kCountdownDisc / 2) / 800.0f,
                                    (400.0f + kCountdownY + kCountdownDisc / 2) / 800.0f};
constexpr Insets kCountdownText{0.2f, 0.2f, 0.2f, 0.2f};
constexpr Insets kStripText{10.0f / 315, 3.0f / 30, 10.0f / 315, 3.0f / 30};

// The stop dialog's backing in world units, its centre above the screen's
// (round the middle of the question and the answers, whose bands are the
// script's) and its least gap to the sides. World units grow with the
// height, as the text does, so the text fits it on every screen.
constexpr Vec2 kDialogSize{330.0f, 180.0f};
constexpr float kDialogY = 40.0f;
constexpr float kDialogMargin = 6.0f;
constexpr Insets kDialogText{14.0f / 330, 8.0f / 180, 14.0f / 330, 8.0f / 180};

}  // namespace

void registerRunAssets(AssetCatalog& assets, int screenW, int screenH) {
  SpriteSpec backing{{"dialog_stop.svg", {}}, kDialogSize, {0.0f, 0.0f}, 1.0f};
  backing.textArea = kDialogText;
  assets.addSprite("PodlojkaStop", backing);
  PictureSpec disc = platePicture({"countdown.svg", {}}, {kCountdownDisc, kCountdownDisc},
                                  pixelsOf(kCountdownArea, screenW, screenH));
  disc.textArea = kCountdownText;
  assets.addPicture("OtschetStartDisc", disc);
  // The verge over the strip above the world, where there is one (the scene
  // has it only there): it covers whatever of the world would show there,
  // and the read-outs lie on it.
  assets.addSprite("VergeStrip", {{"verge.svg", {}},
                                  {visibleWorldWidth(screenW, screenH), std::max(1.0f, stripHeight(screenW, screenH))},
                                  {0.0f, 0.0f},
                                  1.0f,
                                  0.5f});
  PictureSpec strip = platePicture({"readout.svg", {}}, {315, 30}, readout_row::stripPixels(screenW, screenH));
  strip.textArea = kStripText;
  assets.addPicture("TextDistanceStrip", strip);
}

void buildCountdownObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env) {
  GameObject& countdown = scene.add("OtschetStart");
  TextLabel& digits = addCaption(countdown, {0.5f, 0.5f}, screen_order::kRunReadouts);
  digits.pixelOffset.y = kCountdownY * heightScale(env.screenH);  // on its disc, a screen item
  digits.shown = false;
  GameObject& disc = scene.add("OtschetStartDisc");
  addPlate(disc, assets.picture("OtschetStartDisc"), pixelsOf(kCountdownArea, env), screen_order::kRunReadouts,
           &countdown);
  digits.plate = &disc;
  countdown.attach(std::make_unique<OtschetStart>(shared));
}

void buildRunObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env) {
  // Every shape has the verge, so a game resized to another shape has the
  // same objects; where there is no strip it is drawn at no size.
  const float stripH = stripHeight(env.screenW, env.screenH);
  GameObject& verge = scene.add("VergeStrip");
  verge.transform = {0.0f, 400.0f + stripH / 2.0f, world_depth::kVerge};
  if (stripH <= 0.0f) verge.transform.scaleX = verge.transform.scaleY = 0.0f;
  verge.addSprite().sprite = assets.sprite("VergeStrip");

  // The read-out lies on its strip beside the gauge, below a banner's band.
  GameObject& readout = scene.add("TextDistance");
  const PixelRect strip = readout_row::stripPixels(env.screenW, env.screenH);
  TextLabel& line = addCaption(readout, {0.0f, 0.0f}, screen_order::kRunReadouts);
  line.pixelOffset = {strip.x + strip.w / 2.0f, strip.y + strip.h / 2.0f};
  GameObject& stripPlate = scene.add("TextDistanceStrip");
  addPlate(stripPlate, assets.picture("TextDistanceStrip"), strip, screen_order::kRunReadouts, &readout);
  line.plate = &stripPlate;
  readout.attach(std::make_unique<TextDistance>(shared));

  // The backing is an opaque world picture above the screen's centre; the
  // text is anchored at the bottom-left corner and its offset puts the top
  // of the block at 62.5 % of the height. The text's size follows the
  // screen's height, as world units do, so the backing keeps its world size
  // and holds the text; it shrinks only where it would not fit. The answers'
  // plates stand under the answer words, inside the bands that answer.
  GameObject& stop = scene.add("StopGame");
  const float backingFit =
      std::min(screenItemGrowth(env), (visibleWorldWidth(env) - 2.0f * kDialogMargin) / kDialogSize.x);
  stop.transform.y = worldYAtHeight(env, 0.5f + kDialogY / 800.0f);
  stop.transform.depth = world_depth::kDialogBacking;
  stop.transform.scaleX = stop.transform.scaleY = backingFit;
  stop.addSprite().sprite = assets.sprite("PodlojkaStop");
  TextLabel& text = addCaption(stop, {0.0f, 0.0f}, screen_order::kDialogText);
  text.pivot = {0.5f, 1.0f};
  text.plate = &stop;
  addAnswerPlates(scene, assets, stop, "StopGame", StopGame::kYes, StopGame::kNo, env);
  addSoundSource(stop, assets, env);
  stop.attach(std::make_unique<StopGame>(shared, assets.clip("clickSound")));
}

}  // namespace vk::game
