#pragma once

#include <cmath>
#include <string>

#include "platform/asset_ids.h"
#include "platform/geometry.h"

namespace vk {

class GameObject;

// Draws one sprite at its object's transform.
struct SpriteRenderer {
  SpriteId sprite = kNoAsset;
  bool enabled = true;
  float opacity = 1.0f;
  int order = 0;  // ties of depth are broken by order, then by creation
};

// An oriented box in the object's own units; the object's rotation and scale
// apply. Overlaps are tested by the separating axis test.
struct TriggerBox {
  Vec2 size{1.0f, 1.0f};
  Vec2 offset{0.0f, 0.0f};
  bool enabled = true;
  int layer = 0;  // the scene may silence pairs of layers
};

struct Colour {
  unsigned char r = 255, g = 255, b = 255, a = 255;
};

// Screen-space text. The anchor is a point of the screen in fractions of its
// width and height from the bottom-left corner; the pixel offset moves the text
// from it. Lines are separated by '\n' and centred on each other.
struct TextLabel {
  std::string text;
  int fontSize = 16;  // pixels
  Vec2 pixelOffset;
  Vec2 anchor{0.5f, 0.5f};
  // Which point of the text block sits at anchor + offset, in fractions of the
  // block's size from its bottom-left corner.
  Vec2 pivot{0.5f, 0.5f};
  bool shown = true;
  Colour colour;
  Colour outlineColour{20, 24, 32, 255};
  int outline = 2;  // outline thickness in pixels at font size 30, scaled
  int order = 0;    // screen items draw in order (labels above images of equal order)
  // The object whose picture (its screen image, else its sprite) the text
  // lies on. The text is drawn inside that picture's text area and inside the
  // screen, shrunk about its pivot where it would overhang them; its font
  // size stays what the script says. Without a plate, the screen alone.
  const GameObject* plate = nullptr;
};

// A screen image that sits under one word of a label: centred on the word,
// as high as `height` drawn font sizes of the label, and shrunk about the
// word's centre where it would overhang the image's rectangle, which is the
// band it must keep inside. The plates under the words of one line are drawn
// at one size, the least any of them may have. Words are counted from 0
// within their line, lines from 0 within the text; words are parted by spaces.
struct WordPlate {
  const GameObject* label = nullptr;  // nullptr: not a word plate
  int line = 0;
  int word = 0;
  float height = 1.8f;
};

// A screen-space picture filling a pixel rectangle placed relative to an anchor
// (fractions of the screen from the bottom-left corner). When the object has a
// script, a press inside the rectangle of the topmost shown image goes to that
// script's press handler and the release of that press to its release handler.
struct ScreenImage {
  PictureId picture = kNoAsset;
  PixelRect rect;
  Vec2 anchor{0.5f, 0.5f};
  bool shown = true;
  int order = 0;
  bool catchesPointer = true;  // false lets presses fall through to images below
  // Drawn only while this object shows something as well (its screen image,
  // its label or its sprite): scene decoration that comes and goes with the
  // item a script switches. nullptr: the image's own `shown` alone.
  const GameObject* follows = nullptr;
  // Where a picture that keeps its shape sits in a rectangle of another
  // shape, in fractions of the room left over (0.5: centred).
  Vec2 align{0.5f, 0.5f};
  WordPlate word{};
};

// Where an image lies on a screen of screenW by screenH pixels, in whole pixels
// from the screen's bottom-left corner: its rectangle's size rounded, centred
// where the anchor and the rectangle put it. The picture is drawn on exactly
// these pixels and a press reaches the image exactly inside them (contains()).
inline PixelRect screenRect(const ScreenImage& image, int screenW, int screenH) {
  const PixelRect& r = image.rect;
  const float w = std::round(r.w), h = std::round(r.h);
  const float left = image.anchor.x * static_cast<float>(screenW) + r.x;
  const float bottom = image.anchor.y * static_cast<float>(screenH) + r.y;
  return {std::round(left + (r.w - w) / 2), std::round(bottom + (r.h - h) / 2), w, h};
}

}  // namespace vk
