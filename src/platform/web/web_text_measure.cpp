#include "platform/web/web_text_measure.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <string>
#include <vector>

#include "platform/regular_file.h"

// clang-format off
EM_JS(void, vk_js_measure_run, (const char* text, int size, double* out), {
  const r = vkWeb.measureRun(UTF8ToString(text), size);
  const at = out >> 3;
  HEAPF64[at] = r.width;
  HEAPF64[at + 1] = r.left;
  HEAPF64[at + 2] = r.right;
  HEAPF64[at + 3] = r.ascent;
  HEAPF64[at + 4] = r.descent;
});
EM_JS(void, vk_js_keep_block, (int block, const char* text, int size, int outline, int w, int h, const int* places,
                               int lines), {
  vkWeb.keepBlock(block, UTF8ToString(text), size, outline, w, h, HEAP32.slice(places >> 2, (places >> 2) + 2 * lines));
});
EM_JS(void, vk_js_forget_block, (int block), { vkWeb.forgetBlock(block); });
// clang-format on

namespace vk::web {
namespace {

// Where the page's layer finds the asset package (web/vk.js reads the
// font's face from it too).
constexpr const char* kPageAssets = "/assets";

// Numbers are never reused, so that two measurers (the game's and a scripted
// session's) never name two blocks alike.
int nextBlock() {
  static int last = 0;
  return ++last;
}

// The ink of `run` with the pen at (x, baseline), grown by the outline:
// x0, y0, x1, y1 in whole pixels.
struct Box {
  int x0, y0, x1, y1;
};
Box inkOf(const PageFont::Run& m, double x, int baseline, int outline) {
  return {static_cast<int>(std::floor(x - m.left - outline)), static_cast<int>(std::floor(baseline - m.ascent - outline)),
          static_cast<int>(std::ceil(x + m.right + outline)), static_cast<int>(std::ceil(baseline + m.descent + outline))};
}

BlockRect within(const Box& b, const BlockRect& r) {
  const int x0 = std::max(r.x, b.x0), y0 = std::max(r.y, b.y0);
  const int x1 = std::min(r.x + r.w, b.x1), y1 = std::min(r.y + r.h, b.y1);
  return x1 > x0 && y1 > y0 ? BlockRect{x0, y0, x1 - x0, y1 - y0} : BlockRect{};
}

class BoxInk : public BlockInk {
 public:
  BoxInk(const TextLayout& layout, PageFont& font) : layout_(layout), font_(font) {}
  BlockRect block() override {
    bool any = false;
    Box all{};
    for (const TextLayout::Line& line : layout_.lines) {
      if (line.text.empty()) continue;
      const Box b = inkOf(font_.run(line.text, layout_.size), line.x, line.baseline, layout_.outline);
      all = any ? Box{std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1), std::max(all.y1, b.y1)}
                : b;
      any = true;
    }
    return any ? within(all, whole()) : BlockRect{};
  }
  BlockRect word(const TextLayout::Line& line, const TextLayout::Word& word) override {
    const PageFont::Run& run = font_.run(line.text.substr(word.begin, word.end - word.begin), layout_.size);
    const BlockRect& w = word.window;
    return within(inkOf(run, word.pen, line.baseline, layout_.outline), within({w.x, w.y, w.x + w.w, w.y + w.h}, whole()));
  }

 private:
  BlockRect whole() const { return {0, 0, layout_.w, layout_.h}; }
  const TextLayout& layout_;
  PageFont& font_;
};

}  // namespace

const PageFont::Run& PageFont::run(const std::string& text, int size) {
  constexpr size_t kKeptRuns = 4096;
  key_.clear();
  key_.append(std::to_string(size)).append(1, '|').append(text);
  const auto found = runs_.find(key_);
  if (found != runs_.end()) return found->second;
  if (runs_.size() >= kKeptRuns) runs_.clear();
  double measured[5] = {};
  vk_js_measure_run(text.c_str(), size, measured);
  return runs_.emplace(key_, Run{measured[0], measured[1], measured[2], measured[3], measured[4]}).first->second;
}

FontMetrics PageFont::metrics(int size) {
  if (!read_) {
    read_ = true;
    std::string bytes, error;
    const std::string path = fontFile(kPageAssets);
    if (!readRegularFile(path, kMaxAssetBytes, bytes, error) || !readFontDesign(bytes, design_, error))
      std::cerr << "vurmakline: cannot read the font " << path << ": " << error << '\n';
  }
  FontMetrics m = verticalMetrics(design_, size);
  auto cap = capHeights_.find(size);
  // The capital's top as the canvas measures its ink, to the nearest pixel.
  if (cap == capHeights_.end())
    cap = capHeights_.emplace(size, static_cast<int>(std::floor(run("H", size).ascent + 0.5))).first;
  m.capHeight = cap->second;
  return m;
}

PageFont& pageFont() {
  static PageFont font;
  return font;
}

TextMetrics measureOnPage(const TextLayout& layout, PageFont& font) {
  BoxInk ink(layout, font);
  return measureLayout(layout, ink);
}

WebTextMeasure::~WebTextMeasure() {
  retire();
  retire();
}

TextMetrics WebTextMeasure::measure(const TextLabel& label) { return kept(label).metrics; }

int WebTextMeasure::block(const TextLabel& label) {
  const Kept& k = kept(label);
  return k.metrics.w > 0 ? k.block : 0;
}

const WebTextMeasure::Kept& WebTextMeasure::kept(const TextLabel& label) {
  constexpr size_t kKeptTexts = 512;
  const TextSize size = textSize(label.fontSize, label.outline);
  key_.clear();
  key_.append(std::to_string(size.size))
      .append(1, '|')
      .append(std::to_string(size.outline))
      .append(1, '|')
      .append(label.text);
  const auto found = kept_.find(key_);
  if (found != kept_.end()) return found->second;
  if (kept_.size() >= kKeptTexts) retire();
  Kept k;
  PageFont& font = pageFont();
  const TextLayout layout = layoutText(label.text, size, font);
  k.metrics = measureOnPage(layout, font);
  if (layout.w > 0) {
    k.block = nextBlock();
    std::vector<int> places;
    for (const TextLayout::Line& line : layout.lines) {
      places.push_back(line.x);
      places.push_back(line.baseline);
    }
    vk_js_keep_block(k.block, label.text.c_str(), layout.size, layout.outline, layout.w, layout.h, places.data(),
                     static_cast<int>(layout.lines.size()));
  }
  return kept_.emplace(key_, std::move(k)).first->second;
}

void WebTextMeasure::retire() {
  for (int block : retired_) vk_js_forget_block(block);
  retired_.clear();
  for (const auto& entry : kept_)
    if (entry.second.block > 0) retired_.push_back(entry.second.block);
  kept_.clear();
}

}  // namespace vk::web
