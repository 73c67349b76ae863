#pragma once

// The order every renderer draws the scene in: world sprites back to front by
// depth, then by their draw order, the scene's creation order breaking ties;
// then the screen items by their order, a picture before a label of equal
// order.

#include <cstddef>
#include <vector>

#include "platform/geometry.h"

namespace vk {

class ArtShapes;
class GameObject;
class ScreenLayout;
struct PictureShape;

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

// The edges (y up) of the part of a picture's laid-out rectangle `r` that it
// is drawn on: a covering picture shows only what lies on its own slot.
struct DrawnEdges {
  float left, bottom, right, top;
};
DrawnEdges drawnEdges(const GameObject& object, const PictureShape& shape, const PixelRect& r, int w, int h);

// Whether the item is a picture said to be opaque (PictureSpec::opaque)
// drawn over the whole w x h screen.
bool maybeCovers(const ScreenItem& item, const ArtShapes& shapes, const ScreenLayout& layout, int w, int h);

// The last of the sorted items that covers the whole w x h screen with a
// picture whose raster `opaque` says has no pixel seen through, or -1: the
// world's sprites and the items before it cannot show, and are neither drawn
// nor rasterised for the frame.
template <class Opaque>
int lastCover(const std::vector<ScreenItem>& items, const ArtShapes& shapes, const ScreenLayout& layout, int w, int h,
              Opaque opaque) {
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
    const ScreenItem& item = items[static_cast<std::size_t>(i)];
    if (maybeCovers(item, shapes, layout, w, h) && opaque(item)) return i;
  }
  return -1;
}

}  // namespace vk
