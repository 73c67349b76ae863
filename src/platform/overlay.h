#pragma once

#include <string>

#include "platform/components.h"

namespace vk {

// What a renderer offers something drawn over the scene: plain shapes and
// captions in screen pixels, x right and y down from the top-left corner.
class OverlayPainter {
 public:
  virtual ~OverlayPainter() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  virtual void fill(float x, float y, float w, float h, Colour colour) = 0;
  virtual void line(float x0, float y0, float x1, float y1, Colour colour) = 0;
  // One line of white text in the game's font with a dark outline, `size`
  // pixels high (at least 8), centred on (centreX, centreY) and shrunk to
  // 92 % of the width where it is wider.
  virtual void caption(const std::string& text, int size, float centreX, float centreY) = 0;
};

// Something the application has a renderer draw over every frame.
class Overlay {
 public:
  virtual ~Overlay() = default;
  virtual void draw(OverlayPainter& painter) const = 0;
};

}  // namespace vk
