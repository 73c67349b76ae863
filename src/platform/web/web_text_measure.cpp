#include "platform/web/web_text_measure.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// clang-format off
EM_JS(int, vk_js_measure, (const char* text, int size, int outline, int* out, int capacity, int block), {
  return vkWeb.measure(UTF8ToString(text), size, outline, out, capacity, block);
});
EM_JS(void, vk_js_forget_block, (int block), { vkWeb.forgetBlock(block); });
// clang-format on

namespace vk::web {
namespace {

// Numbers are never reused, so that two measurers (the game's and a scripted
// session's) never name two blocks alike.
int nextBlock() {
  static int last = 0;
  return ++last;
}

// The layer writes: w, h, ink x y w h, line count, then per line capTop,
// baseline, word count and each word's x y w h.
TextMetrics measureInPage(const std::string& text, int size, int outline, int block) {
  static std::vector<int> buffer(1 << 14);
  const int n = vk_js_measure(text.c_str(), size, outline, buffer.data(), static_cast<int>(buffer.size()), block);
  TextMetrics m;
  if (n < 7) return m;
  const int* p = buffer.data();
  const int* end = p + n;
  m.w = p[0];
  m.h = p[1];
  m.ink = {p[2], p[3], p[4], p[5]};
  const int lines = p[6];
  p += 7;
  for (int i = 0; i < lines && end - p >= 3; ++i) {
    TextMetrics::Line line;
    line.capTop = p[0];
    line.baseline = p[1];
    const int words = p[2];
    p += 3;
    for (int k = 0; k < words && end - p >= 4; ++k, p += 4) line.words.push_back({p[0], p[1], p[2], p[3]});
    m.lines.push_back(std::move(line));
  }
  return m;
}

}  // namespace

int outlinePixels(int outline, int size) {
  if (outline <= 0) return 0;
  return std::max(1, static_cast<int>(std::lround(outline * static_cast<double>(size) / 30.0)));
}

int clampedFontSize(int fontSize) { return std::clamp(fontSize, 1, 512); }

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
  const int size = clampedFontSize(label.fontSize);
  const int outline = outlinePixels(label.outline, size);
  key_.clear();
  key_.append(std::to_string(size)).append(1, '|').append(std::to_string(outline)).append(1, '|').append(label.text);
  const auto found = kept_.find(key_);
  if (found != kept_.end()) return found->second;
  if (kept_.size() >= kKeptTexts) retire();
  Kept k;
  k.block = nextBlock();
  k.metrics = measureInPage(label.text, size, outline, k.block);
  return kept_.emplace(key_, std::move(k)).first->second;
}

void WebTextMeasure::retire() {
  for (int block : retired_) vk_js_forget_block(block);
  retired_.clear();
  for (const auto& entry : kept_) retired_.push_back(entry.second.block);
  kept_.clear();
}

}  // namespace vk::web
