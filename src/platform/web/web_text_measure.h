#pragma once

#include <string>
#include <unordered_map>

#include "platform/text_measure.h"

namespace vk::web {

// Outline thickness in pixels, as the desktop draws it: `outline` is the
// thickness at size 30, scaled to `size`, at least one pixel; none at 0.
int outlinePixels(int outline, int size);
// The font sizes a label is drawn at.
int clampedFontSize(int fontSize);

// Labels measured by the page's JS layer with the game's font as a web font:
// the block composed exactly as it is drawn (lines centred, text over its
// outline), its ink and each word's ink read off the composed pixels. The
// layout measures every label in every frame: a text measured before is
// answered here, without crossing to the page.
class WebTextMeasure : public TextMeasure {
 public:
  TextMetrics measure(const TextLabel& label) override;

 private:
  TextMetrics measureInPage(const std::string& text, int size, int outline);
  std::unordered_map<std::string, TextMetrics> kept_;
};

}  // namespace vk::web
