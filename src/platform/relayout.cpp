/*
 * Carries the differences between two fresh builds of a scene over to the live one, field by
 * field. A first pass compares the objects by place and name before a second pass writes anything,
 * so a refusal leaves the live scene as it was.
 */
#include "platform/relayout.h"

#include "platform/game_object.h"
#include "platform/scene.h"

namespace vk {
namespace {

// With 100 before, 120 after and 150 live, the result is 120; with 100 in both builds, the live
// 150 stays.
template <class T>
void follow(T& live, const T& before, const T& after) {
  if (!(before == after)) live = after;
}

bool sameVec(const Vec2& a, const Vec2& b) { return a.x == b.x && a.y == b.y; }
void followVec(Vec2& live, const Vec2& before, const Vec2& after) {
  if (!sameVec(before, after)) live = after;
}

}  // namespace

bool relayoutScene(Scene& live, const Scene& before, const Scene& after) {
  const auto& l = live.objects();
  const auto& b = before.objects();
  const auto& a = after.objects();
  if (l.size() != b.size() || l.size() != a.size()) return false;
  // The negations compare presence only: the live and the new object must both have an image or
  // both lack one, and likewise a label.
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i]->name() != b[i]->name() || l[i]->name() != a[i]->name() || !l[i]->image() != !a[i]->image() ||
        !l[i]->label() != !a[i]->label())
      return false;
  for (size_t i = 0; i < l.size(); ++i) {
    GameObject& o = *l[i];
    const GameObject& ob = *b[i];
    const GameObject& oa = *a[i];
    // Rotation is not among the followed fields, so the live object's turn stays.
    Transform& t = o.transform;
    follow(t.x, ob.transform.x, oa.transform.x);
    follow(t.y, ob.transform.y, oa.transform.y);
    follow(t.scaleX, ob.transform.scaleX, oa.transform.scaleX);
    follow(t.scaleY, ob.transform.scaleY, oa.transform.scaleY);
    if (ScreenImage* img = o.image()) {
      const ScreenImage &ib = *ob.image(), &ia = *oa.image();
      follow(img->rect.x, ib.rect.x, ia.rect.x);
      follow(img->rect.y, ib.rect.y, ia.rect.y);
      follow(img->rect.w, ib.rect.w, ia.rect.w);
      follow(img->rect.h, ib.rect.h, ia.rect.h);
      followVec(img->anchor, ib.anchor, ia.anchor);
    }
    if (TextLabel* label = o.label()) {
      const TextLabel &lb = *ob.label(), &la = *oa.label();
      followVec(label->pixelOffset, lb.pixelOffset, la.pixelOffset);
      followVec(label->anchor, lb.anchor, la.anchor);
      follow(label->fontSize, lb.fontSize, la.fontSize);
    }
  }
  return true;
}

}  // namespace vk
