#pragma once

#include <vector>

#include "platform/components.h"

namespace vk {

// A rectangle of whole pixels in a text block: x to the right and y down from
// the block's top-left corner.
struct BlockRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
};

// A label's text block as the drawing composes it at the label's font size:
// its lines centred on each other, the text over its outline.
struct TextMetrics {
  int w = 0;  // the block
  int h = 0;
  BlockRect ink;  // every pixel with ink, text and outline; empty when none
  struct Line {
    // The band of the capital letters: from their tops down to the baseline.
    int capTop = 0;
    int baseline = 0;
    // The ink of each word, a run of characters between spaces.
    std::vector<BlockRect> words;
  };
  std::vector<Line> lines;
};

// Measures text with the game's font, as the renderer draws it. The backend
// provides it; the state dump and the drawing share it, so that what the dump
// says was drawn is what the screen shows.
class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  virtual TextMetrics measure(const TextLabel& label) = 0;
};

}  // namespace vk
