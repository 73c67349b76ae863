#pragma once

// The order every renderer draws the scene in: world sprites back to front by
// depth, then by their draw order, the scene's creation order breaking ties;
// then the screen items by their order, a picture before a label of equal
// order.

#include <vector>

#include "platform/geometry.h"

namespace vk {

class GameObject;

// Sorts shown sprites (collected in creation order) into drawing order.
void sortSprites(std::vector<const GameObject*>& sprites);

struct ScreenItem {
  const GameObject* object;
  int order;
  bool label;  // the object's label, else its screen image
};
// Sorts screen items (collected in creation order) into drawing order.
void sortScreenItems(std::vector<ScreenItem>& items);

// Whether a sprite whose rectangle before its turn is `r` (y up) may show on
// a screen of w x h pixels, however it is turned; one of no size never does.
bool mayShow(const PixelRect& r, int w, int h);

}  // namespace vk
