// The font the build cut down draws the game's words exactly as the whole
// DejaVu Sans Bold does: same glyphs, hinting and kerning, pixel for pixel.

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

struct Ttf {
  Ttf() { ok = TTF_Init() == 0; }
  ~Ttf() {
    if (ok) TTF_Quit();
  }
  bool ok;
};

// The pixels of `text` in `font`, row by row; empty when it cannot be drawn.
std::string pixels(TTF_Font* font, const std::string& text) {
  SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!drawn) return {};
  SDL_Surface* s = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(drawn);
  if (!s) return {};
  std::string out = std::to_string(s->w) + "x" + std::to_string(s->h) + ":";
  for (int y = 0; y < s->h; ++y)
    out.append(static_cast<const char*>(s->pixels) + y * s->pitch, static_cast<size_t>(s->w) * 4);
  SDL_FreeSurface(s);
  return out;
}

TEST(FontSubset, DrawsTheGamesWordsAsTheWholeFontDoes) {
  const char* assets = std::getenv("VURMAKLINE_ASSET_DIR");
  ASSERT_TRUE(assets && *assets) << "run under CTest, which names the build's asset folder";
  const std::string subset = std::string(assets) + "/fonts/DejaVuSans-Bold.ttf";
  Ttf ttf;
  ASSERT_TRUE(ttf.ok) << TTF_GetError();
  const char* words[] = {
      "ВЫБЕРИ АВТОМОБИЛЬ И ЕГО ЦВЕТ", "РЕКОРД: 12345 км", "72 км/ч",  "AVAVA Ty Wo",
      "TAP TO CLOSE  \u00B7  5 s",    "Ёлка «ёж» — №1…", "0123456789", "CHOOSE THE CAR AND ITS COLOR",
  };
  for (int size : {12, 18, 31, 64}) {
    TTF_Font* whole = TTF_OpenFont(VK_WHOLE_FONT, size);
    TTF_Font* cut = TTF_OpenFont(subset.c_str(), size);
    ASSERT_TRUE(whole && cut) << TTF_GetError();
    for (const char* w : words) {
      const std::string expected = pixels(whole, w);
      ASSERT_FALSE(expected.empty()) << w;
      EXPECT_TRUE(pixels(cut, w) == expected) << "'" << w << "' at " << size << " px differs";
    }
    TTF_CloseFont(whole);
    TTF_CloseFont(cut);
  }
}

}  // namespace
