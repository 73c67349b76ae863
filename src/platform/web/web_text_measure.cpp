#include "platform/web/web_text_measure.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

// clang-format off
EM_JS(int, vk_js_measure, (const char* text, int size, int outline, int* out, int capacity), {
  return vkWeb.measure(UTF8ToString(text), size, outline, out, capacity);
});
// clang-format on

namespace vk::web {

int outlinePixels(int outline, int size) {
  if (outline <= 0) return 0;
  return std::max(1, static_cast<int>(std::lround(outline * static_cast<double>(size) / 30.0)));
}

int clampedFontSize(int fontSize) { return std::clamp(fontSize, 1, 512); }

// The layer writes: w, h, ink x y w h, line count, then per line capTop,
// baseline, word count and each word's x y w h.
TextMetrics WebTextMeasure::measure(const TextLabel& label) {
  constexpr size_t kKeptTexts = 512;
  const int size = clampedFontSize(label.fontSize);
  const int outline = outlinePixels(label.outline, size);
  std::string key = std::to_string(size) + '|' + std::to_string(outline) + '|' + label.text;
  const auto found = kept_.find(key);
  if (found != kept_.end()) return found->second;
  if (kept_.size() >= kKeptTexts) kept_.clear();
  return kept_.emplace(std::move(key), measureInPage(label.text, size, outline)).first->second;
}

TextMetrics WebTextMeasure::measureInPage(const std::string& text, int size, int outline) {
  static std::vector<int> buffer(1 << 14);
  const int n = vk_js_measure(text.c_str(), size, outline, buffer.data(), static_cast<int>(buffer.size()));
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

}  // namespace vk::web
