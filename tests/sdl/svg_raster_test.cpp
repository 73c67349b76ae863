#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace vk::sdl
