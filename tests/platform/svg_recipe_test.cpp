#include "platform/svg_recipe.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace vk
