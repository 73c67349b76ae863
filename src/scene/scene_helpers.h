#pragma once

#include <memory>
#include <string>

#include "core/screen_region.h"
#include "platform/asset_catalog.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "scene/game_scene.h"

namespace vk::game {

// Stacking of screen items, bottom to top.
namespace screen_order {
constexpr int kMenu = 0;
constexpr int kMenuPanels = 1;
constexpr int kMenuPlates = 2;
constexpr int kMenuItems = 3;
constexpr int kMenuMarks = 4;
constexpr int kMenuCaptions = 5;
constexpr int kRunReadouts = 20;
constexpr int kDialogBacking = 40;
constexpr int kDialogText = 41;
constexpr int kRatePrompt = 50;
}  // namespace screen_order

// A part of the screen in fractions of its width and height from the
// bottom-left corner.
struct ScreenArea {
  float x0, x1, y0, y1;
};
inline ScreenArea areaOf(const ScreenRegion& r) {
  return {r.x0() / 100.0f, r.x1() / 100.0f, r.y0() / 100.0f, r.y1() / 100.0f};
}
// Its pixels on a screen, from the bottom-left corner.
inline PixelRect pixelsOf(const ScreenArea& a, int screenW, int screenH) {
  const float w = static_cast<float>(screenW), h = static_cast<float>(screenH);
  return {a.x0 * w, a.y0 * h, (a.x1 - a.x0) * w, (a.y1 - a.y0) * h};
}
inline PixelRect pixelsOf(const ScreenArea& a, const SceneEnv& env) { return pixelsOf(a, env.screenW, env.screenH); }
// A rectangle of the reference screen (pixels, y up from its bottom-left
// corner) as a part of any screen.
inline ScreenArea referenceArea(float x, float y, float w, float h) {
  return {x / 480.0f, (x + w) / 480.0f, y / 800.0f, (y + h) / 800.0f};
}

// A screen picture placed from `anchor` that takes no presses.
inline ScreenImage& addScreenPicture(GameObject& o, PictureId picture, int order, Vec2 anchor) {
  ScreenImage& img = o.addImage();
  img.picture = picture;
  img.anchor = anchor;
  img.order = order;
  img.catchesPointer = false;
  return img;
}

// A plate: a picture drawn inside `rect` (pixels from the bottom-left corner)
// at its own shape, while `leader` shows; it takes no presses.
inline ScreenImage& addPlate(GameObject& o, PictureId picture, const PixelRect& rect, int order,
                             const GameObject* leader) {
  ScreenImage& img = addScreenPicture(o, picture, order, {0.0f, 0.0f});
  img.rect = rect;
  img.follows = leader;
  return img;
}

// A picture that keeps its shape, drawn inside its rectangle: `art` is its
// own size in reference pixels (its SVG's), `slot` the pixels of the screen
// it is drawn inside, which it is rasterised for.
inline PictureSpec platePicture(SvgRecipe svg, Vec2 art, const PixelRect& slot) {
  PictureSpec spec{std::move(svg), art};
  spec.fit = PictureFit::Inside;
  spec.pixels = {slot.w, slot.h};
  return spec;
}

// The plates of a dialog's two answers, set under the words of the answer
// line of `dialog`'s label ("YES       NO", its third line), each kept inside
// the band of the screen that answers it. Their objects are `stem` + "Yes"
// and `stem` + "No"; over them `stem` + "YesFocus" and "NoFocus", hidden, the
// ring round the answer the keys chose.
void addAnswerPlates(Scene& scene, const AssetCatalog& assets, const GameObject& dialog, const std::string& stem,
                     const ScreenRegion& yes, const ScreenRegion& no, const SceneEnv& env);

inline SoundSource& addSoundSource(GameObject& o, const AssetCatalog& assets, const SceneEnv& env) {
  return o.addSound(std::make_unique<SoundSource>(env.audio, assets, env.events, o.name()));
}

// A label in the game's style: white with a dark outline, centred.
inline TextLabel& addCaption(GameObject& o, Vec2 anchor = {0.5f, 0.5f}, int order = screen_order::kMenuCaptions) {
  TextLabel& l = o.addLabel();
  l.anchor = anchor;
  l.pivot = {0.5f, 0.5f};
  l.order = order;
  return l;
}

// A colour variant of a template: the three paint tokens of the car art.
struct Paint {
  const char* letter;  // K, J, S, Z
  const char* body;
  const char* dark;
  const char* light;
};
const Paint& paint(int colour);  // colour 1 ... 4

SvgRecipe painted(const std::string& file, int colour);

// The player's car is drawn at this scale, which the trigger boxes of the
// car types are measured in.
constexpr float kCarScale = 150.0f;
// The traffic's cars are smaller: at their start places lane mates stand
// 130 apart, and at this scale even two buses (box 112 long, 26 of it behind
// the centre) stand clear of each other with room for a sensor between.
constexpr float kTrafficCarScale = 100.0f;

// The sprite slot of a car type with a suffix: a colour letter for a body
// ("Car_LK"), R for the wreck, T for the shadow.
std::string carSlot(int type, const char* suffix);

// L, D, G, A for car types 1 ... 4; the art files' stems for them.
const char* typeLetter(int type);
const char* typeStem(int type);
const char* colourLetter(int colour);

}  // namespace vk::game
