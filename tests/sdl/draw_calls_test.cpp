// The drawing calls a frame is recorded as: replayed by plain SDL calls on
// the same renderer they draw exactly the frame's pixels, one call a thing
// drawn, with what each was drawn by (turned and mirrored sprites as copies
// of their kept turns, see reshaped_art.h).

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/sdl/draw_calls.h"
#include "platform/sdl/scene_renderers.h"
#include "sdl_fixture.h"

namespace vk::sdl::test {
namespace {

// A soft-edged disc, so that blending shows in the pixels.
std::string discSvg(const std::string& colour) {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"20\" viewBox=\"0 0 20 20\">"
         "<circle cx=\"10\" cy=\"10\" r=\"9\" fill=\"" + colour + "\" fill-opacity=\"0.7\"/></svg>";
}

// An opaque square inside a clear margin, with a soft band across it.
std::string framedSvg() {
  return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\" viewBox=\"0 0 100 100\">"
         "<rect x=\"20\" y=\"20\" width=\"60\" height=\"60\" fill=\"#d0a020\"/>"
         "<rect x=\"0\" y=\"45\" width=\"100\" height=\"10\" fill=\"#2040d0\" fill-opacity=\"0.5\"/></svg>";
}

struct Item {
  const char* what;
  float x, y, rotation, scaleX, opacity;
  bool opaqueArt;
  DrawCall::Kind kind;
};

TEST(DrawCalls, ReplayDrawsTheFramesPixelsWithOneCallAThingOrAPiece) {
  const Item items[] = {
      {"opaque upright", -100, 200, 0, 1, 1, true, DrawCall::Kind::CopyF},
      {"opaque turned", 60, 200, 33, 1, 1, true, DrawCall::Kind::Copy},
      {"soft upright", -100, -50, 0, 1, 1, false, DrawCall::Kind::CopyF},
      {"soft turned", 40, -60, -71.5f, 1, 1, false, DrawCall::Kind::Copy},
      {"soft mirrored", 120, 60, 0, -1, 1, false, DrawCall::Kind::Copy},
      {"soft faded and grown", 0, 0, 0, 2.3f, 0.4f, false, DrawCall::Kind::Copy},
      {"opaque faded", -40, -200, 0, 1, 0.5f, true, DrawCall::Kind::CopyF},
  };
  for (const int w : {480, 1080}) {
    const int h = w == 480 ? 800 : 1920;
    FixtureAssets assets;
    assets.art("halves.svg", halvesSvg("#ff0000", "#0000ff"));
    assets.art("disc.svg", discSvg("#20c040"));
    assets.art("red.svg", squareSvg("#ff0000"));
    assets.art("framed.svg", framedSvg());
    // Small enough to be drawn whole at both sizes, turned too.
    const SpriteId halves = assets.sprite("Halves", "halves.svg", {30, 30});
    const SpriteId disc = assets.sprite("Disc", "disc.svg", {30, 30});
    const SpriteId framed = assets.sprite("Framed", "framed.svg", {400, 400});
    const PictureId plate = assets.picture("Plate", "red.svg", {100, 40});
    std::string error;
    auto renderer = makeOffscreenRenderer(w, h, assets.catalog, assets.dir(), error);
    ASSERT_TRUE(renderer) << error;

    Scene scene;
    for (const Item& item : items) {
      GameObject& o = scene.add(item.what);
      o.transform.x = item.x;
      o.transform.y = item.y;
      o.transform.rotation = item.rotation;
      o.transform.scaleX = item.scaleX;
      o.transform.scaleY = std::fabs(item.scaleX);
      SpriteRenderer& s = o.addSprite();
      s.sprite = item.opaqueArt ? halves : disc;
      s.opacity = item.opacity;
    }
    // Large, with transparency, upright at full opacity: drawn in pieces.
    GameObject& big = scene.add("Framed");
    big.transform.y = 150;
    big.addSprite().sprite = framed;
    ScreenImage& image = scene.add("Plate").addImage();
    image.picture = plate;
    image.rect = {10, 10, 100, 40};
    TextLabel& label = scene.add("Caption").addLabel();
    label.text = "DRIVEN 12 m";
    label.fontSize = 30;
    label.outline = 2;

    // Turned and resized sprites are kept from the second frame on.
    renderer->render(scene);
    renderer->render(scene);
    std::vector<DrawCall> calls;
    renderer->drawer().record(&calls);
    renderer->render(scene);
    renderer->drawer().record(nullptr);
    const std::vector<std::uint8_t> drawn = surfaceBytes(renderer->surface());

    // The background, a call a sprite in the scene's order, the large
    // picture's pieces, the plate, the label. The background is filled in
    // around the large picture's opaque square, which covers it.
    size_t first = 0;
    while (first < calls.size() && calls[first].kind == DrawCall::Kind::Fill) ++first;
    ASSERT_GE(first, 1u) << w;
    ASSERT_GT(calls.size(), first + std::size(items) + 3) << w;
    const size_t pieces = calls.size() - first - std::size(items) - 2;
    for (size_t i = 0; i < first; ++i) {
      EXPECT_EQ(calls[i].blend, SDL_BLENDMODE_NONE);
      EXPECT_EQ(calls[i].colour.r, 0x3C);
      EXPECT_EQ(calls[i].colour.a, 0xFF);
    }
    for (size_t i = 0; i < std::size(items); ++i) {
      const DrawCall& c = calls[first + i];
      SCOPED_TRACE(items[i].what);
      EXPECT_EQ(c.kind, items[i].kind);
      EXPECT_EQ(c.colour.a, static_cast<int>(std::lround(items[i].opacity * 255)));
      // Only opaque art drawn upright at full opacity is copied unblended.
      const bool plain = items[i].opaqueArt && items[i].opacity == 1 && items[i].rotation == 0;
      EXPECT_EQ(c.blend, plain ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    }
    // The opaque square unblended, the band and the square's edges blended,
    // the clear margin left out.
    int plain = 0, blended = 0;
    for (size_t i = 0; i < pieces; ++i) {
      const DrawCall& c = calls[first + std::size(items) + i];
      EXPECT_EQ(c.kind, DrawCall::Kind::Copy);
      EXPECT_FALSE(c.wholeTexture);
      EXPECT_EQ(c.texture, calls[first + std::size(items)].texture);
      plain += c.blend == SDL_BLENDMODE_NONE;
      blended += c.blend == SDL_BLENDMODE_BLEND;
      // No fill under an opaque piece.
      for (size_t f = 0; f < first; ++f) {
        const SDL_Rect fill{static_cast<int>(calls[f].dstF.x), static_cast<int>(calls[f].dstF.y),
                            static_cast<int>(calls[f].dstF.w), static_cast<int>(calls[f].dstF.h)};
        if (c.blend == SDL_BLENDMODE_NONE) {
          EXPECT_FALSE(SDL_HasIntersection(&fill, &c.dst));
        }
      }
    }
    EXPECT_GE(plain, 2) << w;  // above and below the band
    EXPECT_GE(blended, 1) << w;
    EXPECT_EQ(calls[calls.size() - 2].kind, DrawCall::Kind::Copy);
    EXPECT_EQ(calls.back().kind, DrawCall::Kind::Copy);

    // The same scene drawn again is not recorded, and is the same whatever
    // the picture before: nothing of it shows through.
    const size_t recorded = calls.size();
    for (const Uint32 before : {0xFF102030u, 0x00FFFFFFu}) {
      SDL_FillRect(renderer->surface(), nullptr, before);
      renderer->render(scene);
      EXPECT_TRUE(surfaceBytes(renderer->surface()) == drawn) << std::hex << before;
    }
    EXPECT_EQ(calls.size(), recorded);
    // Replayed over another picture, the calls draw the frame.
    SDL_FillRect(renderer->surface(), nullptr, 0xFF102030);
    ASSERT_NE(surfaceBytes(renderer->surface()), drawn);
    replay(renderer->sdlRenderer(), calls);
    SDL_RenderFlush(renderer->sdlRenderer());
    EXPECT_TRUE(surfaceBytes(renderer->surface()) == drawn) << w << "x" << h;

    // The pieces draw what one blended copy of the whole picture draws.
    const DrawCall piece = calls[first + std::size(items)];
    DrawCall whole = piece;
    whole.wholeTexture = true;
    whole.blend = SDL_BLENDMODE_BLEND;
    SDL_QueryTexture(piece.texture, nullptr, nullptr, &whole.dst.w, &whole.dst.h);
    whole.dst.x = piece.dst.x - piece.src.x;
    whole.dst.y = piece.dst.y - piece.src.y;
    std::vector<DrawCall> once(calls.begin(), calls.begin() + static_cast<long>(first + std::size(items)));
    once.push_back(whole);
    once.insert(once.end(), calls.end() - 2, calls.end());
    SDL_FillRect(renderer->surface(), nullptr, 0xFF102030);
    replay(renderer->sdlRenderer(), once);
    SDL_RenderFlush(renderer->sdlRenderer());
    EXPECT_TRUE(surfaceBytes(renderer->surface()) == drawn) << w << "x" << h;
  }
}

}  // namespace
}  // namespace vk::sdl::test
