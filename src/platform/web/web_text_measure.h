#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/text_measure.h"

namespace vk::web {

// Outline thickness in pixels, as the desktop draws it: `outline` is the
// thickness at size 30, scaled to `size`, at least one pixel; none at 0.
int outlinePixels(int outline, int size);
// The font sizes a label is drawn at.
int clampedFontSize(int fontSize);

// Labels measured by the page's JS layer with the game's font as a web font:
// the block laid out exactly as it is drawn (lines centred, text over its
// outline), its ink and each word's ink from the font's measures. The
// layout measures every label in every frame: a text measured before is
// answered here, without crossing to the page. The page keeps each measured
// block under a number, and draws it by that number, while it is kept here
// and until the lot after it is let go.
class WebTextMeasure : public TextMeasure {
 public:
  WebTextMeasure() = default;
  WebTextMeasure(const WebTextMeasure&) = delete;
  WebTextMeasure& operator=(const WebTextMeasure&) = delete;
  ~WebTextMeasure() override;

  TextMetrics measure(const TextLabel& label) override;
  // The page's number for the label's block, measured first if it was not;
  // 0 for a label with nothing to draw.
  int block(const TextLabel& label);

 private:
  struct Kept {
    TextMetrics metrics;
    int block = 0;
  };
  const Kept& kept(const TextLabel& label);
  // Lets the kept texts go, and has the page drop the lot let go before.
  void retire();
  std::unordered_map<std::string, Kept> kept_;
  // The blocks last let go here: the page keeps them until the next lot is,
  // so that a frame's drawing list never names a block the page has dropped.
  std::vector<int> retired_;
  std::string key_;
};

}  // namespace vk::web
