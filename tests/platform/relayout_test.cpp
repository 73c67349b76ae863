/*
 * Checks how a running scene and a catalog take on values made for another screen size. The scene
 * tests build the same scene for the old and the new width and pass both to relayoutScene with the
 * live one: a value that differs between the two builds comes from the screen and is taken over,
 * one that is equal keeps its live state. The catalog test checks the same kind of transfer for
 * picture specs.
 */
#include "platform/relayout.h"

#include <gtest/gtest.h>

#include "platform/asset_catalog.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace vk {
namespace {

// A small scene as the game's is built: a gauge placed from the screen's
// width, a car the scripts move, a plate and a caption.
void build(Scene& scene, float screenW) {
  // Only the values computed from screenW differ between two builds; the gauge's y, the car's
  // position and the plate's height are the same at any width.
  GameObject& gauge = scene.add("Gauge");
  gauge.transform.x = -screenW / 4.0f;
  gauge.transform.y = 350.0f;
  GameObject& car = scene.add("Car");
  car.transform.y = -200.0f;
  GameObject& plate = scene.add("Plate");
  plate.addImage().rect = {-screenW / 4.0f, -20.0f, screenW / 2.0f, 40.0f};
  GameObject& caption = scene.add("Caption");
  TextLabel& l = caption.addLabel();
  l.fontSize = 30;
  l.pixelOffset = {screenW / 2.0f, 100.0f};
}

TEST(Relayout, TakesWhatTheScreenDecidesAndKeepsWhatThePlayDid) {
  Scene live, before, after;
  build(live, 480);
  build(before, 480);
  build(after, 1080);
  // What the scripts did while playing.
  live.get("Car").transform.x = 37.0f;
  // Both builds have -200 here, so the live 120 must survive.
  live.get("Car").transform.y = 120.0f;
  live.get("Gauge").transform.y = 300.0f;
  live.get("Plate").image()->shown = false;
  live.get("Caption").label()->text = "DRIVEN 5 m";

  ASSERT_TRUE(relayoutScene(live, before, after));
  EXPECT_FLOAT_EQ(live.get("Gauge").transform.x, -270.0f);
  EXPECT_FLOAT_EQ(live.get("Gauge").transform.y, 300.0f) << "the same at both sizes: the script's";
  EXPECT_FLOAT_EQ(live.get("Car").transform.x, 37.0f);
  EXPECT_FLOAT_EQ(live.get("Car").transform.y, 120.0f);
  const ScreenImage& plate = *live.get("Plate").image();
  // The rectangle is merged field by field: x and w follow the width of 1080 (-1080 / 4 and 1080 /
  // 2), while y stays.
  EXPECT_FLOAT_EQ(plate.rect.x, -270.0f);
  EXPECT_FLOAT_EQ(plate.rect.w, 540.0f);
  EXPECT_FLOAT_EQ(plate.rect.y, -20.0f);
  EXPECT_FALSE(plate.shown);
  const TextLabel& caption = *live.get("Caption").label();
  EXPECT_FLOAT_EQ(caption.pixelOffset.x, 540.0f);
  EXPECT_EQ(caption.text, "DRIVEN 5 m");
}

TEST(Relayout, BuildsOfAnotherSceneChangeNothing) {
  Scene live, before, after;
  build(live, 480);
  build(before, 480);
  build(after, 1080);
  // One more object means the two builds no longer match, so the call must refuse and leave the
  // gauge at -480 / 4 = -120.
  after.add("Extra");
  EXPECT_FALSE(relayoutScene(live, before, after));
  EXPECT_FLOAT_EQ(live.get("Gauge").transform.x, -120.0f);
}

TEST(Relayout, ACatalogTakesArtSpecsOnlyForTheSameSlots) {
  AssetCatalog live, sized, other;
  live.addPicture("Plate", {{"plate.svg", {}}, {100, 50}});
  sized.addPicture("Plate", {{"plate.svg", {}}, {100, 50}, {}, PictureFit::Inside, {}, {}, {225, 112}});
  other.addPicture("Panel", {{"panel.svg", {}}, {100, 50}});
  // The refused catalog goes first, so the zero pixels checked next show that a refusal leaves the
  // spec's pixels as they were.
  EXPECT_FALSE(live.takeArtSpecs(other));
  EXPECT_EQ(live.pictureSpec(0).pixels.x, 0.0f);
  EXPECT_TRUE(live.takeArtSpecs(sized));
  EXPECT_EQ(live.pictureSpec(0).pixels.x, 225.0f);
  EXPECT_EQ(live.pictureSpec(0).fit, PictureFit::Inside);
}

}  // namespace
}  // namespace vk
