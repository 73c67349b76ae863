// The desktop's scene drawer draws in platform/draw_order's order, the one
// the browser's renderer draws in: the sprites draw_order lets show, back to
// front, then the screen items, told apart here by the drawing calls' textures.

#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/draw_order.h"
#include "platform/screen_layout.h"
#include "platform/sdl/draw_calls.h"
#include "platform/sdl/scene_renderers.h"
#include "sdl_fixture.h"

namespace vk::sdl::test {
namespace {

constexpr int kW = 480, kH = 800;  // one world unit a pixel

std::string colour(int i) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "#%02x%02x%02x", 40 + 20 * i, 200 - 15 * i, (90 * i) % 256);
  return hex;
}

struct SpriteRow {
  const char* name;
  float x, y, depth;
  int order;
  float scale;
};

// Ties of depth, of order and of both; sprites 40 units square, whose corners
// reach 28 units from their centres: one whose centre is 25 units past the
// right edge may show turned, one 35 past may not.
const SpriteRow kSprites[] = {
    {"A", -150, 0, 1, 0, 1},   {"B", -100, 0, 0, 5, 1}, {"C", -50, 0, 1, 0, 1},
    {"D", 0, 0, 1, -2, 1},     {"EdgeReach", 265, 0, 0, 0, 1}, {"PastEdge", 275, 0, 0, 0, 1},
    {"FarUp", 0, 5000, 0, 0, 1}, {"NoSize", 0, 100, 2, 0, 0}, {"I", 50, 0, -1, 0, 1},
    {"J", 100, 0, 0, 5, 1},
};
const std::vector<std::string> kSpriteOrder = {"I", "EdgeReach", "B", "J", "D", "A", "C"};

struct ItemRow {
  const char* name;
  bool label;
  int order;
  float y;  // a label's anchor, a picture's rectangle's bottom (fractions, pixels)
};
const ItemRow kItems[] = {
    {"P1", false, 2, 600}, {"LabelTop", true, 1, 0.9f}, {"P2", false, 1, 500},
    {"LabelLow", true, 0, 0.1f}, {"P3", false, 1, 300},
};
// Pictures before labels of equal order, creation breaking ties.
const std::vector<std::string> kItemOrder = {"LabelLow", "P2", "P3", "LabelTop", "P1"};

TEST(DrawerOrder, IsDrawOrdersForSpritesTiesAndTheOffScreenAndForScreenItems) {
  FixtureAssets assets;
  std::map<std::string, SpriteId> spriteIds;
  std::map<std::string, PictureId> pictureIds;
  int n = 0;
  for (const SpriteRow& s : kSprites) {
    const std::string file = std::string(s.name) + ".svg";
    assets.art(file, squareSvg(colour(n++)));
    spriteIds[s.name] = assets.sprite(s.name, file, {40, 40});
  }
  for (const ItemRow& i : kItems) {
    if (i.label) continue;
    const std::string file = std::string(i.name) + ".svg";
    assets.art(file, squareSvg(colour(n++)));
    pictureIds[i.name] = assets.picture(i.name, file, {100, 40});
  }
  std::string error;
  auto renderer = makeOffscreenRenderer(kW, kH, assets.catalog, assets.dir(), error);
  ASSERT_TRUE(renderer) << error;

  Scene scene;
  for (const SpriteRow& s : kSprites) {
    GameObject& o = spriteObject(scene, s.name, spriteIds[s.name], s.x, s.y);
    o.transform.depth = s.depth;
    o.transform.scaleX = o.transform.scaleY = s.scale;
    o.sprite()->order = s.order;
  }
  for (const ItemRow& i : kItems) {
    GameObject& o = scene.add(i.name);
    if (i.label) {
      TextLabel& label = o.addLabel();
      label.text = i.name;
      label.fontSize = 30;
      label.anchor = {0.5f, i.y};
      label.order = i.order;
    } else {
      ScreenImage& image = o.addImage();
      image.picture = pictureIds[i.name];
      image.rect = {190, i.y, 100, 40};
      image.anchor = {0, 0};
      image.order = i.order;
    }
  }

  // What draw_order says.
  const ArtShapes shapes(assets.catalog);
  std::vector<const GameObject*> sprites;
  std::vector<ScreenItem> items;
  for (const auto& o : scene.objects()) {
    if (const SpriteRenderer* s = o->sprite())
      if (mayShow(spriteRect(o->transform, *shapes.sprite(s->sprite), scene.camera, kW, kH), kW, kH))
        sprites.push_back(o.get());
    if (const ScreenImage* image = o->image()) items.push_back({o.get(), image->order, false});
    if (const TextLabel* label = o->label()) items.push_back({o.get(), label->order, true});
  }
  sortSprites(sprites);
  sortScreenItems(items);
  std::vector<std::string> expectSprites, expectItems;
  for (const GameObject* o : sprites) expectSprites.push_back(o->name());
  for (const ScreenItem& i : items) expectItems.push_back(i.object->name());
  // Pinned, so that the comparison below cannot pass on an empty scene.
  EXPECT_EQ(expectSprites, kSpriteOrder);
  EXPECT_EQ(expectItems, kItemOrder);

  // What the drawer drew, by the textures of its calls.
  std::map<SDL_Texture*, std::string> sprite, picture;
  for (const auto& [name, id] : spriteIds) sprite[renderer->drawer().textures().sprite(id)->texture.get()] = name;
  for (const auto& [name, id] : pictureIds) picture[renderer->drawer().textures().picture(id)->texture.get()] = name;
  std::vector<DrawCall> calls;
  renderer->drawer().record(&calls);
  renderer->render(scene);
  renderer->drawer().record(nullptr);
  std::vector<std::string> drawnSprites, drawnItems;
  for (const DrawCall& c : calls) {
    if (!c.texture) continue;
    if (sprite.count(c.texture)) {
      EXPECT_TRUE(drawnItems.empty()) << sprite[c.texture] << " drawn over a screen item";
      drawnSprites.push_back(sprite[c.texture]);
    } else if (picture.count(c.texture)) {
      drawnItems.push_back(picture[c.texture]);
    } else {
      drawnItems.push_back(c.dst.y < kH / 2 ? "LabelTop" : "LabelLow");
    }
  }
  EXPECT_EQ(drawnSprites, expectSprites);
  EXPECT_EQ(drawnItems, expectItems);
}

}  // namespace
}  // namespace vk::sdl::test
