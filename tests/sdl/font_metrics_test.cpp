// The page stacks lines by the font file's own measures, the desktop by
// SDL_ttf's: at every size a label is drawn at, the lines are as far apart on
// both. The page rounds the exact measures up; SDL_ttf scales in FreeType's
// fixed point first (a baseline a pixel lower at three sizes, 195, 390 and
// 404), and rounds the height as one where the page rounds the ascent and
// the descent each (a block a pixel taller at about half the sizes).

#include <SDL2/SDL_ttf.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/font_file.h"
#include "platform/regular_file.h"

namespace vk {
namespace {

TEST(FontMetrics, TheFontFilesMeasuresAreSdlTtfsWithinAPixel) {
  const char* assets = std::getenv("VURMAKLINE_ASSET_DIR");
  ASSERT_TRUE(assets && *assets) << "run under CTest, which names the build's asset folder";
  const std::string path = fontFile(assets);
  std::string bytes, error;
  ASSERT_TRUE(readRegularFile(path, kMaxAssetBytes, bytes, error)) << error;
  FontDesign design;
  ASSERT_TRUE(readFontDesign(bytes, design, error)) << error;
  ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
  for (int size = textSize(1, 0).size; size <= textSize(1 << 20, 0).size; ++size) {
    TTF_Font* font = TTF_OpenFont(path.c_str(), size);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    const FontMetrics m = verticalMetrics(design, size);
    EXPECT_GE(m.ascent, TTF_FontAscent(font)) << "at " << size << " px";
    EXPECT_LE(m.ascent, TTF_FontAscent(font) + 1) << "at " << size << " px";
    EXPECT_GE(m.height, TTF_FontHeight(font)) << "at " << size << " px";
    EXPECT_LE(m.height, TTF_FontHeight(font) + 1) << "at " << size << " px";
    EXPECT_EQ(m.skip, TTF_FontLineSkip(font)) << "at " << size << " px";
    TTF_CloseFont(font);
  }
  TTF_Quit();
}

}  // namespace
}  // namespace vk
