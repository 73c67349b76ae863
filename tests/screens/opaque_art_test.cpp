// A picture the game says is opaque hides what lies under it wherever it
// covers the screen: neither drawer draws that, nor rasterises it for the
// frame. The browser stretches a picture's view over its raster, so its art
// must fill its view with opaque pixels at every scale; the desktop keeps
// the view's shape and goes by the raster's own pixels.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/asset_catalog.h"
#include "platform/sdl/pictures/svg_raster.h"
#include "scene/game_scene.h"
#include "support/test_game.h"

namespace vk {
namespace {

TEST(OpaqueArt, EveryPictureSaidToBeOpaqueFillsItsViewWithOpaquePixels) {
  AssetCatalog assets;
  game::registerGameAssets(assets, 1080, 2400);
  int checked = 0;
  for (PictureId id = 0; id < assets.pictureCount(); ++id) {
    const PictureSpec& spec = assets.pictureSpec(id);
    if (!spec.opaque) continue;
    for (const float scale : {0.25f, 1.0f, 2.25f, 3.0f}) {
      const int w = static_cast<int>(std::lround(spec.referenceSize.x * scale));
      const int h = static_cast<int>(std::lround(spec.referenceSize.y * scale));
      SCOPED_TRACE(testing::Message() << assets.pictureName(id) << " at " << w << "x" << h);
      sdl::Raster r = sdl::rasteriseSvg(spec.svg, test::assetDir() + "/art", w, h);
      ASSERT_TRUE(r.surface) << r.error;
      ASSERT_EQ(r.surface->w, w);
      ASSERT_EQ(r.surface->h, h);
      EXPECT_TRUE(r.opaque);
      ++checked;
    }
  }
  EXPECT_GT(checked, 0) << "the game says no picture is opaque";
}

}  // namespace
}  // namespace vk
