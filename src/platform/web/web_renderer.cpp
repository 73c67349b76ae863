/*
 * Turns a scene into one frame's list of canvas calls. Each render settles the screen layout, then
 * appends world sprites, screen images with labels, and the overlay, in that order because later
 * records cover earlier ones, and flushes once. Both scene passes gather what can be drawn into a
 * reused vector, sort it, then draw it. Scene rectangles have y up from the bottom edge and are
 * flipped against h_ on their way into the list, while the overlay's coordinates pass through
 * unflipped.
 */
#include "platform/web/web_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/draw_order.h"
#include "platform/game_object.h"
#include "platform/scene.h"

namespace vk::web {
namespace {

// Red goes in the top byte and alpha in the lowest: 255, 128, 0 with alpha 255 gives 0xFF8000FF.
uint32_t rgba(const Colour& c) {
  return (static_cast<uint32_t>(c.r) << 24) | (static_cast<uint32_t>(c.g) << 16) | (static_cast<uint32_t>(c.b) << 8) |
         c.a;
}

}  // namespace

WebRenderer::WebRenderer(const AssetCatalog& assets, const WebArt& art, WebTextMeasure& text, int width, int height)
    : art_(art), text_(text), w_(width), h_(height), shapes_(assets) {}

bool WebRenderer::screenshot(const Scene&, const std::string&, std::string& error) {
  error = "the browser build's screenshots are the browser's own";
  return false;
}

void WebRenderer::render(const Scene& scene) {
  // Must come first: the image and label passes read their placements from this layout.
  layout_.update(scene, shapes_, text_, w_, h_);
  list_.begin(w_, h_);
  drawSprites(scene);
  drawScreenItems(scene);
  if (overlay_) overlay_->draw(*this);
  list_.flush();
}

void WebRenderer::drawSprites(const Scene& scene) {
  sprites_.clear();
  for (const auto& o : scene.objects()) {
    const SpriteRenderer* s = o->sprite();
    // The drawing loop below dereferences the sprite and its shape without checking, relying on
    // this test.
    if (!s || !s->enabled || s->opacity <= 0.0f || !shapes_.sprite(s->sprite)) continue;
    const PixelRect r = spriteRect(o->transform, *shapes_.sprite(s->sprite), scene.camera, w_, h_);
    if (!mayShow(r, w_, h_)) continue;
    sprites_.push_back(o.get());
  }
  sortSprites(sprites_);
  for (const GameObject* o : sprites_) {
    const Transform& t = o->transform;
    const SpriteRenderer& s = *o->sprite();
    const SpriteShape& shape = *shapes_.sprite(s.sprite);
    // r.y is the bottom edge, so the canvas top is h_ - (r.y + r.h): on a screen 600 high, a
    // sprite at y 100 and 50 high starts at 450.
    const PixelRect r = spriteRect(t, shape, scene.camera, w_, h_);
    // The world turns counter-clockwise on a y-up screen: clockwise on the canvas.
    list_.picture(art_.spriteArt(s.sprite), 0, 0, 1, 1, r.x, static_cast<float>(h_) - (r.y + r.h), r.w, r.h,
                  -t.rotation, std::clamp(s.opacity, 0.0f, 1.0f), shape.size.x * t.scaleX < 0,
                  shape.size.y * t.scaleY < 0);
  }
}

void WebRenderer::drawScreenItems(const Scene& scene) {
  items_.clear();
  for (const auto& o : scene.objects()) {
    const ScreenImage* image = o->image();
    if (image && layout_.image(*o).drawn && shapes_.picture(image->picture)) items_.push_back({o.get(), image->order, false});
    // An object with both an image and a label yields two items, each sorted by its own order.
    const TextLabel* label = o->label();
    if (label && layout_.label(*o).drawn) items_.push_back({o.get(), label->order, true});
  }
  sortScreenItems(items_);
  for (const ScreenItem& item : items_) {
    if (item.label)
      drawLabel(*item.object);
    else
      drawImage(*item.object);
  }
}

void WebRenderer::drawImage(const GameObject& object) {
  const ScreenImage& image = *object.image();
  const PictureShape& shape = *shapes_.picture(image.picture);
  const int art = art_.pictureArt(image.picture);
  const PixelRect r = layout_.image(object).rect;
  // Also protects the covering case below, which divides by both sizes.
  if (r.w <= 0 || r.h <= 0) return;
  if (shape.fit == PictureFit::Frame) {
    drawFrame(art, shape, r);
    return;
  }
  // The other fits need no cropping here: the whole picture is stretched over the rectangle the
  // layout gave.
  if (shape.fit != PictureFit::Cover) {
    list_.picture(art, 0, 0, 1, 1, r.x, h_ - (r.y + r.h), r.w, r.h, 0, 1, 0, 0);
    return;
  }
  // A covering picture shows the part of it that lies on its rectangle.
  const PixelRect slot = screenRect(image, w_, h_);
  // The overlap of the picture's rectangle and its slot, still with y up, so top is the larger
  // value.
  const float left = std::max(r.x, slot.x), right = std::min(r.x + r.w, slot.x + slot.w);
  const float bottom = std::max(r.y, slot.y), top = std::min(r.y + r.h, slot.y + slot.h);
  if (right <= left || top <= bottom) return;
  // The overlap becomes fractions of the picture, counted down from its top edge. With r.x -100,
  // r.w 1000 and a slot from 0 to 800, the source starts at 0.1 and is 0.8 wide.
  list_.picture(art, (left - r.x) / r.w, (r.y + r.h - top) / r.h, (right - left) / r.w, (top - bottom) / r.h, left,
                h_ - top, right - left, top - bottom, 0, 1, 0, 0);
}

// The corners keep the raster's size (less where the rectangle is too small
// for them), the edges stretch along their length, the middle both ways.
void WebRenderer::drawFrame(int art, const PictureShape& shape, const PixelRect& r) {
  const ArtEntry* e = art_.entry(art);
  if (!e) return;
  const float l = shape.frame.left * e->w, rt = shape.frame.right * e->w;
  const float t = shape.frame.top * e->h, b = shape.frame.bottom * e->h;
  // One scale serves both axes, so the corners keep their proportions. Borders of 40 and 40 in a
  // rectangle 60 wide give 0.75, hence 30 pixels each; it never exceeds 1, so corners are not
  // enlarged.
  const float fit = std::min({1.0f, l + rt > 0 ? r.w / (l + rt) : 1.0f, t + b > 0 ? r.h / (t + b) : 1.0f});
  // The edges are rounded, not the sizes, and neighbouring cells share the same cut values, so no
  // seam opens between them.
  const float x0 = std::round(r.x), y0 = std::round(h_ - (r.y + r.h));
  const float x3 = std::round(r.x + r.w), y3 = std::round(h_ - r.y);
  const float src[2][4] = {{0, shape.frame.left, 1 - shape.frame.right, 1}, {0, shape.frame.top, 1 - shape.frame.bottom, 1}};
  const float dst[2][4] = {{x0, x0 + std::floor(l * fit), x3 - std::floor(rt * fit), x3},
                           {y0, y0 + std::floor(t * fit), y3 - std::floor(b * fit), y3}};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      const float sw = src[0][col + 1] - src[0][col], sh = src[1][row + 1] - src[1][row];
      const float dw = dst[0][col + 1] - dst[0][col], dh = dst[1][row + 1] - dst[1][row];
      // Skips cells with no area, such as a border of 0 or a middle squeezed out by the corners.
      if (sw > 0 && sh > 0 && dw > 0 && dh > 0)
        list_.picture(art, src[0][col], src[1][row], sw, sh, dst[0][col], dst[1][row], dw, dh, 0, 1, 0, 0);
    }
}

void WebRenderer::drawLabel(const GameObject& object) {
  const TextLabel& label = *object.label();
  const LabelPlacement& placed = layout_.label(object);
  const PixelRect& d = placed.rect;
  // The source stays in the block's own pixels; only the destination is flipped and rounded.
  list_.label(text_.block(label), rgba(label.colour), rgba(label.outlineColour), placed.source.x, placed.source.y,
              placed.source.w, placed.source.h, std::round(d.x), std::round(h_ - (d.y + d.h)), std::round(d.w),
              std::round(d.h));
}

// What the stand-in advertising service shows, marked as a demonstration.
void WebRenderer::caption(const char* text, int size, float centreX, float centreY) {
  TextLabel label;
  label.text = text;
  label.fontSize = std::max(8, size);
  const TextMetrics m = text_.measure(label);
  if (m.w <= 0) return;
  // Wide text shrinks to 92% of the screen: 1150 pixels on a screen of 1000 gives 0.8, so 920.
  // Height shrinks by the same factor.
  const float fit = m.w > 0.92f * w_ ? 0.92f * w_ / static_cast<float>(m.w) : 1.0f;
  const float bw = m.w * fit, bh = m.h * fit;
  list_.label(text_.block(label), rgba(label.colour), rgba(label.outlineColour), 0, 0, m.w, m.h,
              std::round(centreX - bw / 2), std::round(centreY - bh / 2), std::round(bw), std::round(bh));
}

void WebRenderer::fill(float x, float y, float w, float h, Colour colour) { list_.fill(x, y, w, h, rgba(colour)); }

void WebRenderer::line(float x0, float y0, float x1, float y1, Colour colour) {
  list_.line(x0, y0, x1, y1, rgba(colour));
}

void WebRenderer::caption(const std::string& text, int size, float centreX, float centreY) {
  // c_str() selects the const char* overload; passing text itself would call this function again
  // without end.
  caption(text.c_str(), size, centreX, centreY);
}

}  // namespace vk::web
