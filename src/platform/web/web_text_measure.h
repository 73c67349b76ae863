#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/font_file.h"
#include "platform/text_layout.h"
#include "platform/text_measure.h"

namespace vk::web {

// The game's font as the page sets it: its vertical measures read from the
// font file in the asset package, its runs measured by the page's canvas
// (vkText.run in web/vk_text.js) and kept here, so that a run asked again
// does not cross to the page.
class PageFont : public FontMeasures {
 public:
  struct Run {
    double width = 0;  // the advance
    // The ink's box from the pen's start on the baseline: left of it, right
    // of it, above and below the baseline.
    double left = 0, right = 0, ascent = 0, descent = 0;
  };
  const Run& run(const std::string& text, int size);
  FontMetrics metrics(int size) override;
  double advance(const std::string& text, int size) override { return run(text, size).width; }

 private:
  bool read_ = false;
  FontDesign design_;
  std::unordered_map<std::string, Run> runs_;
  std::unordered_map<int, int> capHeights_;
  std::string key_;
};
// The page's one font.
PageFont& pageFont();

// A composed block's measures with its ink where the font's boxes put it:
// each line's and word's run grown by the outline, in whole pixels.
TextMetrics measureOnPage(const TextLayout& layout, PageFont& font);

// Labels composed by `layoutText` with the page's font: the layout measures
// every label in every frame, and a text measured before is answered here,
// without crossing to the page. The page keeps each composed block (its
// lines, where they go, the size and outline) under a number and draws it by
// that number, while it is kept here and until the lot after it is let go.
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
