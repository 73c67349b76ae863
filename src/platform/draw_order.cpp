#include "platform/draw_order.h"

#include <algorithm>
#include <cmath>

#include "platform/components.h"
#include "platform/game_object.h"
#include "platform/screen_layout.h"

namespace vk {

void sortSprites(std::vector<const GameObject*>& sprites) {
  std::stable_sort(sprites.begin(), sprites.end(), [](const GameObject* a, const GameObject* b) {
    if (a->transform.depth != b->transform.depth) return a->transform.depth < b->transform.depth;
    return a->sprite()->order < b->sprite()->order;
  });
}

void sortScreenItems(std::vector<ScreenItem>& items) {
  std::stable_sort(items.begin(), items.end(), [](const ScreenItem& a, const ScreenItem& b) {
    if (a.order != b.order) return a.order < b.order;
    return !a.label && b.label;
  });
}

bool mayShow(const PixelRect& r, int w, int h) {
  const double reach = 0.5 * std::hypot(r.w, r.h);
  if (reach == 0.0) return false;  // drawn at no size
  const double cx = r.x + r.w / 2.0, cy = h - (r.y + r.h / 2.0);
  return !(cx + reach < 0 || cx - reach > w || cy + reach < 0 || cy - reach > h);
}

DrawnEdges drawnEdges(const GameObject& object, const PictureShape& shape, const PixelRect& r, int w, int h) {
  if (shape.fit != PictureFit::Cover) return {r.x, r.y, r.x + r.w, r.y + r.h};
  const PixelRect slot = screenRect(*object.image(), w, h);
  return {std::max(r.x, slot.x), std::max(r.y, slot.y), std::min(r.x + r.w, slot.x + slot.w),
          std::min(r.y + r.h, slot.y + slot.h)};
}

bool maybeCovers(const ScreenItem& item, const ArtShapes& shapes, const ScreenLayout& layout, int w, int h) {
  if (item.label) return false;
  const PictureShape* shape = shapes.picture(item.object->image()->picture);
  if (!shape || !shape->opaque || shape->fit == PictureFit::Frame) return false;
  const DrawnEdges e = drawnEdges(*item.object, *shape, layout.image(*item.object).rect, w, h);
  return e.left <= 0.0f && e.bottom <= 0.0f && e.right >= static_cast<float>(w) && e.top >= static_cast<float>(h);
}

}  // namespace vk
