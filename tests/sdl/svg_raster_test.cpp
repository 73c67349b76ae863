#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/sdl/pictures/svg_raster.h"
#include "sdl_fixture.h"

namespace vk::sdl {
namespace {

using test::FixtureAssets;

// A picture is rasterised when its svg element gives its size, by width and
// height or by the viewBox; one that does not is refused before SDL_image
// sees it (which would lose the parsed picture: under the asan preset the
// suite's leak check catches a row that reaches it).
TEST(SvgRaster, APictureThatGivesNoSizeIsRefusedBeforeSdlImageSeesIt) {
  struct Case {
    const char* what;
    const char* svgTag;
    bool rasterised;
  };
  const Case cases[] = {
      {"width and height", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='20'>", true},
      {"lengths in a unit", "<svg xmlns='http://www.w3.org/2000/svg' width='3mm' height='12px'>", true},
      {"the viewBox alone", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0,0 10,20'>", true},
      {"a zero width, the viewBox for it", "<svg width='0' height='20' viewBox='0 0 10 20'>", true},
      {"nothing", "<svg xmlns='http://www.w3.org/2000/svg'>", false},
      {"percentages", "<svg xmlns='http://www.w3.org/2000/svg' width='100%' height='100%'>", false},
      {"a zero width", "<svg xmlns='http://www.w3.org/2000/svg' width='0' height='20'>", false},
      {"a width that is no number", "<svg xmlns='http://www.w3.org/2000/svg' width='wide' height='20'>", false},
      {"an empty viewBox", "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 0 0'>", false},
      {"a size on another element", "<svgx width='10' height='10'><svg>", false},
  };
  for (const Case& c : cases) {
    FixtureAssets assets;
    assets.art("p.svg", std::string(c.svgTag) + "<rect width='10' height='20' fill='#fff'/></svg>");
    assets.picture("P", "p.svg", {100, 100});
    std::string error;
    const bool made = createOffscreenRenderer(100, 100, assets.catalog, assets.dir(), error) != nullptr;
    EXPECT_EQ(made, c.rasterised) << c.what << ": " << error;
    if (!c.rasterised) {
      EXPECT_EQ(error, assets.file("art/p.svg") + " cannot be rasterised: its svg element gives no width and height")
          << c.what;
    }
  }
}

// A picture that fills its view, brought to the exact size of its box, is
// opaque to its very edges: the empty row SDL_image adds where a size comes
// out a hair over a whole number (800 x 1.2) is cut off, not stretched in.
TEST(SvgRaster, AFilledPictureBroughtToItsBoxIsOpaqueToItsEdges) {
  const std::string svg =
      "<svg xmlns='http://www.w3.org/2000/svg' width='480' height='800' viewBox='0 0 480 800'>"
      "<rect width='480' height='800' fill='#2f4f8a'/></svg>";
  struct Case {
    int w, h;
  };
  const Case cases[] = {{480, 800}, {576, 960}, {1152, 1920}, {288, 480}, {577, 960}, {576, 962}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
    Raster r = rasteriseSvgText(svg, "filled.svg", c.w, c.h);
    ASSERT_TRUE(r.surface) << r.error;
    ASSERT_TRUE(bringToSize(r, c.w, c.h)) << SDL_GetError();
    ASSERT_EQ(r.surface->w, c.w);
    ASSERT_EQ(r.surface->h, c.h);
    int clear = 0;
    for (int y = 0; y < c.h; ++y)
      for (int x = 0; x < c.w; ++x) {
        Uint32 p;
        std::memcpy(&p, static_cast<const Uint8*>(r.surface->pixels) + y * r.surface->pitch + x * 4, 4);
        clear += (p >> 24) != 0xFF;
      }
    EXPECT_EQ(clear, 0) << "pixels not fully opaque";
    EXPECT_TRUE(r.opaque);
  }
}

}  // namespace
}  // namespace vk::sdl
