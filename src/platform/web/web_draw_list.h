#pragma once

#include <cstdint>
#include <vector>

namespace vk::web {

// A frame's drawing calls, written into the wasm's memory as they are made
// and handed to the page in one call: the page's layer (vk_draw.js) reads
// them in a loop, where a call each from the wasm cost as much again as the
// drawing. Rectangles are the canvas's: pixels, y down from the top-left
// corner; a source rectangle is in fractions of the picture, a label's in
// pixels of its block.
class DrawList {
 public:
  // Each call one record of kStride 32-bit slots: its kind, then its values.
  static constexpr int kStride = 13;
  enum Kind : uint32_t { kBegin = 0, kPicture = 1, kLabel = 2, kFill = 3, kLine = 4 };

  void begin(int w, int h);
  void picture(int art, float sx, float sy, float sw, float sh, float dx, float dy, float dw, float dh,
               float clockwise, float alpha, bool flipX, bool flipY);
  // `block`: the page's number for the label's text block (WebTextMeasure).
  void label(int block, uint32_t colour, uint32_t outlineColour, float sx, float sy, float sw, float sh, float dx,
             float dy, float dw, float dh);
  void fill(float x, float y, float w, float h, uint32_t colour);
  void line(float x0, float y0, float x1, float y1, uint32_t colour);
  // Draws the calls made since the last one and starts an empty list.
  void flush();

  int size() const { return static_cast<int>(slots_.size() / kStride); }

 private:
  uint32_t* add(Kind kind);
  std::vector<uint32_t> slots_;
};

}  // namespace vk::web
