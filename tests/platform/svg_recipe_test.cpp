#include "platform/svg_recipe.h"

#include <gtest/gtest.h>

#include "platform/asset_catalog.h"
#include "platform/asset_check.h"

#include "support/temp_dir.h"

namespace vk {
namespace {

TEST(SvgRecipe, TokensAreReplacedEverywhere) {
  test::TempDir dir;
  test::writeFile(dir.file("car.svg"),
                  "<svg><rect fill=\"{{BODY}}\"/><rect fill=\"{{BODY}}\" stroke=\"{{BODY_DARK}}\"/></svg>");
  SvgRecipe r{"car.svg", {{"{{BODY}}", "#D7263D"}, {"{{BODY_DARK}}", "#921A29"}}};
  std::string svg, error;
  ASSERT_TRUE(buildSvg(r, dir.path(), svg, error)) << error;
  EXPECT_EQ(svg, "<svg><rect fill=\"#D7263D\"/><rect fill=\"#D7263D\" stroke=\"#921A29\"/></svg>");
}

TEST(SvgRecipe, ProblemsNameTheFile) {
  test::TempDir dir;
  test::writeFile(dir.file("left.svg"), "<svg><rect fill=\"{{BODY_LIGHT}}\"/></svg>");
  test::writeFile(dir.file("plain.txt"), "hello");
  struct Case {
    SvgRecipe recipe;
    const char* file;
    const char* says;
  };
  const Case cases[] = {
      {{"left.svg", {{"{{BODY}}", "#fff"}}}, "left.svg", "{{BODY_LIGHT}}"},
      {{"plain.txt", {}}, "plain.txt", "not an SVG"},
      {{"gone.svg", {}}, "gone.svg", "cannot read"},
  };
  for (const Case& c : cases) {
    std::string svg, error;
    EXPECT_FALSE(buildSvg(c.recipe, dir.path(), svg, error));
    EXPECT_NE(error.find(c.file), std::string::npos) << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
}

// A picture drawn at its own shape is laid out by its reference size, so an
// SVG of another shape stops the start, named; a stretched one may differ.
TEST(ArtCheck, APictureThatKeepsItsShapeMustHaveItsReferenceSizesShape) {
  struct Case {
    PictureFit fit;
    Vec2 reference;
    bool fine;
  };
  const Case cases[] = {
      {PictureFit::Inside, {200, 100}, true},  {PictureFit::Inside, {201, 100}, true},
      {PictureFit::Inside, {100, 100}, false}, {PictureFit::Cover, {300, 100}, false},
      {PictureFit::Frame, {100, 200}, false},  {PictureFit::Stretch, {100, 100}, true},
  };
  test::TempDir dir;
  test::writeFile(dir.file("plate.svg"), "<svg width=\"200\" height=\"100\"><rect width=\"200\" height=\"100\"/></svg>");
  for (const Case& c : cases) {
    AssetCatalog assets;
    PictureSpec spec{{"plate.svg", {}}, c.reference};
    spec.fit = c.fit;
    assets.addPicture("Plate", spec);
    std::string error;
    EXPECT_EQ(checkArt(assets, dir.path(), error), c.fine) << c.reference.x << " x " << c.reference.y;
    if (!c.fine) {
      EXPECT_NE(error.find("plate.svg"), std::string::npos) << error;
      EXPECT_NE(error.find("Plate"), std::string::npos) << error;
    }
  }
}

TEST(SvgRecipe, TheSizeARootElementGivesItself) {
  struct Case {
    const char* svg;
    bool known;
    float w, h;
  };
  const Case cases[] = {
      {"<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"442\" height=\"40\" viewBox=\"0 0 1 1\"></svg>", true, 442, 40},
      {"<?xml version=\"1.0\"?>\n<svg\n viewBox=\"0 0 81.6 64\"><rect width=\"5\" height=\"6\"/></svg>", true, 81.6f, 64},
      {"<svg><rect width=\"5\" height=\"6\"/></svg>", false, 0, 0},
      {"<rect width=\"5\" height=\"6\"/>", false, 0, 0},
  };
  for (const Case& c : cases) {
    float w = 0, h = 0;
    EXPECT_EQ(svgSize(c.svg, w, h), c.known) << c.svg;
    if (!c.known) continue;
    EXPECT_FLOAT_EQ(w, c.w) << c.svg;
    EXPECT_FLOAT_EQ(h, c.h) << c.svg;
  }
}

}  // namespace
}  // namespace vk
