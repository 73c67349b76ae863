/*
 * Packs drawing calls into fixed-size records of 32-bit slots, so one pointer and a count are
 * enough to hand a whole frame to the page. Each drawing method takes a fresh record from add and
 * fills its slots by position; flush sends the records in call order and empties the list.
 */
#include "platform/web/web_draw_list.h"

#include <emscripten.h>

#include <cstring>

// clang-format off
EM_JS(void, vk_js_draw_list, (const uint32_t* slots, int count), { vkWeb.drawList(slots, count); });
// clang-format on

namespace vk::web {
namespace {

// Keeps the float's bit pattern instead of converting its value: 1.0f is stored as 0x3F800000, not
// as 1.
uint32_t bits(float v) {
  uint32_t u;
  std::memcpy(&u, &v, sizeof u);
  return u;
}

}  // namespace

// The pointer holds only until the next add, whose resize may move the storage. Slots a kind does
// not use stay 0.
uint32_t* DrawList::add(Kind kind) {
  slots_.resize(slots_.size() + kStride, 0);
  uint32_t* r = &slots_[slots_.size() - kStride];
  r[0] = kind;
  return r;
}

void DrawList::begin(int w, int h) {
  uint32_t* r = add(kBegin);
  r[1] = bits(static_cast<float>(w));
  r[2] = bits(static_cast<float>(h));
}

void DrawList::picture(int art, float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh,
                       float clockwise, float alpha, bool flipX, bool flipY) {
  uint32_t* r = add(kPicture);
  r[1] = static_cast<uint32_t>(art);
  const float values[] = {sx, sy, sw, sh, dx, dy, dw, dh, clockwise, alpha};
  for (int i = 0; i < 10; ++i) r[2 + i] = bits(values[i]);
  // Bit 0 flips across, bit 1 flips down; both together give 3.
  r[12] = (flipX ? 1u : 0u) | (flipY ? 2u : 0u);
}

void DrawList::label(int block, uint32_t colour, uint32_t outlineColour, float sx, float sy, float sw, float sh,
                     float dx, float dy, float dw, float dh) {
  uint32_t* r = add(kLabel);
  r[1] = static_cast<uint32_t>(block);
  r[2] = colour;
  r[3] = outlineColour;
  const float values[] = {sx, sy, sw, sh, dx, dy, dw, dh};
  for (int i = 0; i < 8; ++i) r[4 + i] = bits(values[i]);
}

void DrawList::fill(float x, float y, float w, float h, uint32_t colour) {
  uint32_t* r = add(kFill);
  const float values[] = {x, y, w, h};
  for (int i = 0; i < 4; ++i) r[1 + i] = bits(values[i]);
  r[5] = colour;
}

void DrawList::line(float x0, float y0, float x1, float y1, uint32_t colour) {
  uint32_t* r = add(kLine);
  const float values[] = {x0, y0, x1, y1};
  for (int i = 0; i < 4; ++i) r[1 + i] = bits(values[i]);
  r[5] = colour;
}

void DrawList::flush() {
  // The count passed is of records, not slots: 26 slots go over as 2.
  if (!slots_.empty()) vk_js_draw_list(slots_.data(), size());
  slots_.clear();
}

}  // namespace vk::web
