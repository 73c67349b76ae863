/*
 * Works out where pictures, sprites, labels and word plates lie on a screen of a given size, in
 * pixels with y up from the bottom. The update runs in a fixed order: pictures with rectangles of
 * their own, then labels, which may be confined to a plate's text area, then word plates, which
 * need the finished labels. Results sit in lists parallel to the scene's objects, and an index
 * leads from an object to its place. The scene and the shapes are kept as pointers, so they must
 * outlive later queries.
 */
#include "platform/screen_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/game_object.h"
#include "platform/scene.h"

namespace vk {
namespace {

constexpr float kReferenceW = 480.0f;
constexpr float kReferenceH = 800.0f;
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

// Rounds to the nearest pixel but never below one, so a tiny picture keeps a size: 0.2 gives 1.
int whole(float v) { return std::max(1, static_cast<int>(std::lround(v))); }

// Rectangles that do not meet give a zero width or height, never a negative one.
PixelRect intersect(const PixelRect& a, const PixelRect& b) {
  const float left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
  const float right = std::min(a.x + a.w, b.x + b.w), top = std::min(a.y + a.h, b.y + b.h);
  return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// The insets are fractions of wide and high, which need not be the rectangle's own size. With both
// 200, insets of 0.1 on the left and right take 20 pixels from each side.
PixelRect inset(const PixelRect& r, const Insets& in, float wide, float high) {
  const float left = in.left * wide, right = in.right * wide;
  const float top = in.top * high, bottom = in.bottom * high;
  return {r.x + left, r.y + bottom, std::max(0.0f, r.w - left - right), std::max(0.0f, r.h - top - bottom)};
}

// The whole-pixel start of a run of `size` pixels meant to start at `v`,
// moved by at most a pixel so that it stays within [lo, hi] when rounding
// alone would push it out.
float wholeStart(float v, int size, float lo, float hi) {
  // Ten pixels meant to start at 0.6 within [0, 10.6] would round to 1 and end at 11, so the start
  // moves back to 0. The lower edge is checked last and wins if both cannot be kept.
  float start = std::round(v);
  // The thousandth of a pixel absorbs float error: a lower edge of 10.0003 still counts as 10.
  const float low = std::ceil(lo - 1e-3f), high = std::floor(hi + 1e-3f);
  if (start + size > high && start + size - high <= 1.0f) start = high - size;
  if (start < low && low - start <= 1.0f) start = low;
  return start;
}

// The whole pixels that lie within [start, start + size].
int wholeRoom(float start, float size) {
  // From 0.4 with size 10 the whole pixels run from edge 1 to edge 10, which makes nine. A sliver
  // between two pixel edges can give -1.
  return static_cast<int>(std::floor(start + size + 1e-3f) - std::ceil(start - 1e-3f));
}

}  // namespace

// An id is later used as a position in these lists, so they must be filled in id order without
// gaps.
ArtShapes::ArtShapes(const AssetCatalog& assets) {
  for (PictureId id = 0; id < assets.pictureCount(); ++id) {
    const PictureSpec& s = assets.pictureSpec(id);
    pictures_.push_back({s.referenceSize, s.fit, s.frame, s.textArea, s.pixels});
  }
  for (SpriteId id = 0; id < assets.spriteCount(); ++id) {
    const SpriteSpec& s = assets.spriteSpec(id);
    sprites_.push_back({s.size, s.centre, s.textArea});
  }
}

const PictureShape* ArtShapes::picture(PictureId id) const {
  return id >= 0 && static_cast<size_t>(id) < pictures_.size() ? &pictures_[static_cast<size_t>(id)] : nullptr;
}

const SpriteShape* ArtShapes::sprite(SpriteId id) const {
  return id >= 0 && static_cast<size_t>(id) < sprites_.size() ? &sprites_[static_cast<size_t>(id)] : nullptr;
}

// A given pixel size replaces the picture's share of the screen. Otherwise a reference of 48 by 80
// on a 720 by 1600 screen gets a box of 72 by 160: Stretch takes it whole, Inside scales by 1.5 to
// 72 by 120, and Cover by 2 to 96 by 160. Frame ignores the box and uses the height scale.
PixelSize rasterSize(const PictureShape& shape, int screenW, int screenH) {
  const Vec2 ref = shape.referenceSize;
  const bool given = shape.pixels.x > 0.0f && shape.pixels.y > 0.0f;
  const float boxW = given ? shape.pixels.x : ref.x * screenW / kReferenceW;
  const float boxH = given ? shape.pixels.y : ref.y * screenH / kReferenceH;
  // Without a reference size there is no aspect to keep and nothing to divide by, so the box
  // itself is the size.
  if (ref.x <= 0.0f || ref.y <= 0.0f) return {whole(boxW), whole(boxH)};
  float scale = 1.0f;
  switch (shape.fit) {
    case PictureFit::Stretch:
      return {whole(boxW), whole(boxH)};
    case PictureFit::Inside:
      scale = std::min(boxW / ref.x, boxH / ref.y);
      break;
    case PictureFit::Cover:
      scale = std::max(boxW / ref.x, boxH / ref.y);
      break;
    case PictureFit::Frame:
      scale = heightScale(screenH);
      break;
  }
  return {whole(ref.x * scale), whole(ref.y * scale)};
}

PixelRect fitPicture(const PictureShape& shape, const PixelRect& slot, Vec2 align, int screenW, int screenH) {
  const Vec2 ref = shape.referenceSize;
  if (shape.fit == PictureFit::Stretch || shape.fit == PictureFit::Frame || ref.x <= 0.0f || ref.y <= 0.0f)
    return slot;
  const float scale = shape.fit == PictureFit::Inside ? std::min(slot.w / ref.x, slot.h / ref.y)
                                                      : std::max(slot.w / ref.x, slot.h / ref.y);
  int w = whole(ref.x * scale), h = whole(ref.y * scale);
  // On the slot it was rasterised for, the picture is drawn at exactly its
  // raster's size: a plain copy, crisp.
  const PixelSize raster = rasterSize(shape, screenW, screenH);
  // A difference of one pixel is put down to rounding. Inside must also still fit the slot, give
  // or take half a pixel, while Cover may overhang it.
  if (std::abs(w - raster.w) <= 1 && std::abs(h - raster.h) <= 1 &&
      (shape.fit == PictureFit::Cover || (raster.w <= slot.w + 0.5f && raster.h <= slot.h + 0.5f))) {
    w = raster.w;
    h = raster.h;
  }
  // An align of 0 puts the picture at the left or bottom, 0.5 in the middle, 1 at the right or
  // top. With Cover the spare room is negative, and the overhang is shared out the same way.
  return {std::round(slot.x + (slot.w - w) * align.x), std::round(slot.y + (slot.h - h) * align.y),
          static_cast<float>(w), static_cast<float>(h)};
}

WorldView worldView(const Camera& camera, int screenW, int screenH) {
  WorldView v;
  v.ppu = camera.height > 0.0f ? screenH / static_cast<double>(camera.height) : 1.0;
  const bool tall = screenH > static_cast<double>(camera.tallerThan) * screenW;
  // With a height of 800, a least width of 480 and tallerThan 2, a 720 by 1600 screen counts as
  // tall: the scale drops from 2 to 1.5 pixels per unit and the band is 1200 pixels high.
  if (tall && camera.minWidth > 0.0f && camera.height > 0.0f && screenW / static_cast<double>(camera.minWidth) < v.ppu)
    v.ppu = screenW / static_cast<double>(camera.minWidth);
  v.bandHeight = camera.height > 0.0f ? std::min<double>(screenH, camera.height * v.ppu) : screenH;
  v.centreX = screenW / 2.0;
  // The camera looks at the middle of the band, not of the screen.
  v.centreY = v.bandHeight / 2.0;
  return v;
}

PixelRect spriteRect(const Transform& t, const SpriteShape& shape, const Camera& camera, int screenW, int screenH) {
  const WorldView view = worldView(camera, screenW, screenH);
  const double ppu = view.ppu;
  // The sprite's centre, turned with the object (counter-clockwise, y up).
  const double cx = shape.centre.x * t.scaleX;
  const double cy = shape.centre.y * t.scaleY;
  const double a = t.rotation * kDegreesToRadians;
  const double wx = t.x + cx * std::cos(a) - cy * std::sin(a);
  const double wy = t.y + cx * std::sin(a) + cy * std::cos(a);
  const double px = view.centreX + (wx - camera.centreX) * ppu;
  const double py = view.centreY + (wy - camera.centreY) * ppu;
  // Only the centre turns with the object; the rectangle stays upright at the unturned size. The
  // absolute value keeps a mirrored sprite's size positive.
  const double w = std::fabs(shape.size.x * t.scaleX * ppu);
  const double h = std::fabs(shape.size.y * t.scaleY * ppu);
  return {static_cast<float>(px - w / 2), static_cast<float>(py - h / 2), static_cast<float>(w),
          static_cast<float>(h)};
}

// A picture that follows another object is laid out only while this holds for that object; a shown
// label without text does not count.
bool showsAnything(const GameObject& o) {
  const ScreenImage* image = o.image();
  const TextLabel* label = o.label();
  const SpriteRenderer* sprite = o.sprite();
  return (image && image->shown) || (label && label->shown && !label->text.empty()) || (sprite && sprite->enabled);
}

Vec2 LabelPlacement::toScreen(float blockX, float blockY) const {
  // The scale comes from the drawn rectangle, because rounding to whole pixels can make it differ
  // slightly between the axes. Block y runs down and screen y up, hence the subtraction from the
  // top edge.
  const float sx = source.w > 0 ? rect.w / source.w : scale;
  const float sy = source.h > 0 ? rect.h / source.h : scale;
  return {rect.x + (blockX - source.x) * sx, rect.y + rect.h - (blockY - source.y) * sy};
}

// Finds one scale, at most 1, at which the ink fits the box while the pivot stays at its point. A
// label without ink comes back undrawn.
LabelPlacement placeLabel(const TextLabel& label, const TextMetrics& m, const PixelRect& box, int screenW,
                          int screenH) {
  LabelPlacement p;
  p.box = box;
  if (m.ink.empty()) return p;
  // The pivot's point, and the ink's edges from it at full size (y up).
  const float px = label.anchor.x * screenW + label.pixelOffset.x;
  const float py = label.anchor.y * screenH + label.pixelOffset.y;
  const float left = m.ink.x - label.pivot.x * m.w, right = left + m.ink.w;
  const float top = (1.0f - label.pivot.y) * m.h - m.ink.y, bottom = top - m.ink.h;
  float scale = 1.0f;
  // Ink reaching 100 pixels left of a pivot that has only 80 pixels of room there brings the scale
  // to 0.8. Ink that does not reach past the pivot on a side sets no limit there.
  auto within = [&](float room, float reach) {
    if (reach > 0.0f) scale = std::min(scale, room / reach);
  };
  within(px - box.x, -left);
  within(box.x + box.w - px, right);
  within(py - box.y, -bottom);
  within(box.y + box.h - py, top);
  if (!(scale > 0.0f)) return p;  // the pivot lies outside the box: nothing fits

  int w = scale >= 1.0f ? m.ink.w : std::max(1, static_cast<int>(std::floor(m.ink.w * scale + 1e-3f)));
  int h = scale >= 1.0f ? m.ink.h : std::max(1, static_cast<int>(std::floor(m.ink.h * scale + 1e-3f)));
  // The ink is drawn on whole pixels: a box a fraction wider than the ink
  // may hold one pixel fewer of them, and then the ink shrinks to those.
  const int roomW = wholeRoom(box.x, box.w), roomH = wholeRoom(box.y, box.h);
  // A box without one whole pixel in either direction is left out here, since its room would give
  // a scale of zero or less.
  if ((w > roomW || h > roomH) && roomW > 0 && roomH > 0) {
    scale = std::min({scale, static_cast<float>(roomW) / m.ink.w, static_cast<float>(roomH) / m.ink.h});
    w = std::max(1, std::min(roomW, static_cast<int>(std::floor(m.ink.w * scale + 1e-3f))));
    h = std::max(1, std::min(roomH, static_cast<int>(std::floor(m.ink.h * scale + 1e-3f))));
  }
  p.drawn = true;
  p.scale = scale;
  p.source = m.ink;
  // Edges are scaled as distances from the pivot, so shrinking draws them towards it.
  p.rect = {wholeStart(px + scale * left, w, box.x, box.x + box.w),
            wholeStart(py + scale * bottom, h, box.y, box.y + box.h), static_cast<float>(w), static_cast<float>(h)};
  return p;
}

// An unknown object gets a place one past the end. The three result lists have equal length, so
// each lookup then falls back to its empty default.
size_t ScreenLayout::indexOf(const GameObject& o) const {
  auto it = index_.find(&o);
  return it == index_.end() ? images_.size() : it->second;
}

const ScreenLayout::Image& ScreenLayout::image(const GameObject& o) const {
  const size_t i = indexOf(o);
  return i < images_.size() ? images_[i] : none_;
}

const LabelPlacement& ScreenLayout::label(const GameObject& o) const {
  const size_t i = indexOf(o);
  return i < labels_.size() ? labels_[i] : noLabel_;
}

const TextMetrics& ScreenLayout::metrics(const GameObject& o) const {
  const size_t i = indexOf(o);
  return i < metrics_.size() ? metrics_[i] : noMetrics_;
}

// A picture already laid out goes before the object's sprite in the world. On false the output is
// left untouched.
bool ScreenLayout::plateRect(const GameObject& o, PixelRect& rect) const {
  if (image(o).drawn) {
    rect = image(o).rect;
    return true;
  }
  const SpriteRenderer* sprite = o.sprite();
  const SpriteShape* shape = sprite && art_ ? art_->sprite(sprite->sprite) : nullptr;
  if (!sprite || !sprite->enabled || !shape || !scene_) return false;
  rect = spriteRect(o.transform, *shape, scene_->camera, w_, h_);
  return true;
}

bool ScreenLayout::textArea(const GameObject& o, PixelRect& area) const {
  PixelRect rect;
  if (!plateRect(o, rect)) return false;
  if (image(o).drawn) {
    // Not tested for null, because the update marks an image as drawn only after finding its
    // shape.
    const PictureShape* shape = art_->picture(o.image()->picture);
    // A frame's text area is measured as its corners are, at the height scale.
    const bool frame = shape->fit == PictureFit::Frame;
    const float scale = heightScale(h_);
    area = inset(rect, shape->textArea, frame ? shape->referenceSize.x * scale : rect.w,
                 frame ? shape->referenceSize.y * scale : rect.h);
  } else {
    area = inset(rect, art_->sprite(o.sprite()->sprite)->textArea, rect.w, rect.h);
  }
  return true;
}

void ScreenLayout::update(const Scene& scene, const ArtShapes& art, TextMeasure& text, int screenW, int screenH) {
  const auto& objects = scene.objects();
  // Comparing pointers in order is enough, since the index holds nothing but pointers and places.
  bool same = order_.size() == objects.size();
  for (size_t i = 0; same && i < objects.size(); ++i) same = order_[i] == objects[i].get();
  if (!same) {
    index_.clear();
    order_.clear();
    for (size_t i = 0; i < objects.size(); ++i) {
      index_.emplace(objects[i].get(), i);
      order_.push_back(objects[i].get());
    }
  }
  scene_ = &scene;
  art_ = &art;
  w_ = screenW;
  h_ = screenH;
  // Results start empty each time, so an object hidden since the last update keeps no old
  // rectangle.
  images_.assign(objects.size(), Image{});
  labels_.assign(objects.size(), LabelPlacement{});
  metrics_.assign(objects.size(), TextMetrics{});

  // Pictures on their own rectangles first: labels lie on them.
  for (size_t i = 0; i < objects.size(); ++i) {
    const GameObject& o = *objects[i];
    const ScreenImage* img = o.image();
    // Images tied to a word are left for the last pass, as their place depends on a finished
    // label.
    if (!img || !img->shown || img->word.label) continue;
    if (img->follows && !showsAnything(*img->follows)) continue;
    const PictureShape* shape = art.picture(img->picture);
    if (!shape) continue;
    images_[i] = {true, fitPicture(*shape, screenRect(*img, screenW, screenH), img->align, screenW, screenH)};
  }
  const PixelRect screen{kLabelMargin * screenW, 0.0f, (1.0f - 2.0f * kLabelMargin) * screenW,
                         static_cast<float>(screenH)};
  for (size_t i = 0; i < objects.size(); ++i) {
    const TextLabel* l = objects[i]->label();
    if (!l || !l->shown || l->text.empty()) continue;
    // Kept even if the label then finds no room; word plates check the placement separately.
    metrics_[i] = text.measure(*l);
    PixelRect box = screen;
    PixelRect area;
    // The plate's area can only narrow the screen box; a plate that is not laid out leaves that
    // box as it is.
    if (l->plate && textArea(*l->plate, area)) box = intersect(box, area);
    labels_[i] = placeLabel(*l, metrics_[i], box, screenW, screenH);
  }
  // Word plates follow their labels' words.
  wordPlates_.clear();
  for (const auto& o : objects) {
    if (o->image() && o->image()->word.label) placeWordPlate(*o, art);
  }
  matchWordPlates();
}

// The plates under the words of one line are drawn at one size, the least
// any of them may have, each still centred on its word.
void ScreenLayout::matchWordPlates() {
  // A plate only ever shrinks and the lowest one never changes, so after meeting all the others
  // each ends at the least height of its line, whatever the order.
  for (const Placed& a : wordPlates_) {
    PixelRect& r = images_[a.index].rect;
    for (const Placed& b : wordPlates_) {
      const PixelRect& other = images_[b.index].rect;
      if (b.label != a.label || b.line != a.line || other.h >= r.h) continue;
      // The width keeps the plate's own proportions: 90 by 30 brought down to a height of 20
      // becomes 60 wide.
      const float w = std::round(other.h * r.w / r.h);
      r = {wholeStart(a.centre.x - w / 2.0f, static_cast<int>(w), a.band.x, a.band.x + a.band.w),
           wholeStart(a.centre.y - other.h / 2.0f, static_cast<int>(other.h), a.band.y, a.band.y + a.band.h), w,
           other.h};
    }
  }
}

void ScreenLayout::placeWordPlate(const GameObject& o, const ArtShapes& art) {
  const ScreenImage& img = *o.image();
  const WordPlate& wp = img.word;
  const PictureShape* shape = art.picture(img.picture);
  // The word's label is known to be set, since the update calls this only for images that have
  // one.
  const TextLabel* label = wp.label->label();
  // The local variable hides the method of the same name, hence the explicit this.
  const LabelPlacement& placed = this->label(*wp.label);
  const TextMetrics& m = metrics(*wp.label);
  // Lines and words are picked by number, and the measured text may not have that many; the image
  // then stays undrawn.
  if (!img.shown || !shape || !label || !placed.drawn || wp.line < 0 || wp.word < 0 ||
      static_cast<size_t>(wp.line) >= m.lines.size() ||
      static_cast<size_t>(wp.word) >= m.lines[static_cast<size_t>(wp.line)].words.size())
    return;
  const TextMetrics::Line& line = m.lines[static_cast<size_t>(wp.line)];
  const BlockRect& word = line.words[static_cast<size_t>(wp.word)];
  if (word.empty() || shape->referenceSize.x <= 0.0f || shape->referenceSize.y <= 0.0f) return;

  // The middle of the word across, and of its capitals up.
  const Vec2 centre = placed.toScreen(word.x + word.w / 2.0f, (line.capTop + line.baseline) / 2.0f);
  const PixelRect band = screenRect(img, w_, h_);
  const float aspect = shape->referenceSize.x / shape->referenceSize.y;
  // The height is a multiple of the font size as drawn: 1.5 times a font of 40 at scale 0.5 gives
  // 30, and an aspect of 3 makes it 90 wide.
  const float high = wp.height * label->fontSize * placed.scale, wide = high * aspect;
  const float roomX = std::min(centre.x - band.x, band.x + band.w - centre.x);
  const float roomY = std::min(centre.y - band.y, band.y + band.h - centre.y);
  // The plate stays centred on its word, so the nearer edge of the band decides: 90 wide with 30
  // pixels to that edge shrinks to two thirds.
  const float fit = std::min({1.0f, 2.0f * roomX / wide, 2.0f * roomY / high});
  // A centre on or beyond the band's edge leaves no room, and the plate is not drawn.
  if (!(fit > 0.0f)) return;
  const int h = std::max(1, static_cast<int>(std::floor(high * fit)));
  // The width follows the whole-pixel height to keep the proportions, but never goes beyond the
  // room found above.
  const int w = std::max(1, std::min(static_cast<int>(std::floor(wide * fit)), static_cast<int>(std::lround(h * aspect))));
  images_[indexOf(o)] = {true,
                         {wholeStart(centre.x - w / 2.0f, w, band.x, band.x + band.w),
                          wholeStart(centre.y - h / 2.0f, h, band.y, band.y + band.h), static_cast<float>(w),
                          static_cast<float>(h)}};
  // The unrounded centre and the band are kept so that matching can place the plate afresh from
  // them.
  wordPlates_.push_back({indexOf(o), wp.label, wp.line, centre, band});
}

}  // namespace vk
