#include "platform/draw_order.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"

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

}  // namespace vk
