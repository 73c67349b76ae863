#include "platform/text_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/saturate.h"

namespace vk {
namespace {

constexpr int kLargestFontSize = 512;

std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (char c : text) {
    if (c == '\n')
      lines.emplace_back();
    else
      lines.back() += c;
  }
  return lines;
}

}  // namespace

int clampedFontSize(int fontSize) { return std::clamp(fontSize, 1, kLargestFontSize); }

int outlinePixels(int outline, int size) {
  if (outline <= 0) return 0;
  return std::max(1, saturatingCast(std::round(outline * static_cast<double>(size) / 30.0)));
}

TextSize textSize(int fontSize, int outline) {
  const int size = clampedFontSize(fontSize);
  return {size, outlinePixels(outline, size)};
}

// An outlined line is its text line grown by the outline on every side, so
// centring it on the block keeps the text in the middle of its outline.
TextLayout layoutText(const std::string& text, TextSize size, FontMeasures& font) {
  TextLayout out;
  out.size = size.size;
  out.outline = size.outline;
  const int outline = size.outline;
  const std::vector<std::string> texts = splitLines(text);
  std::vector<int> widths(texts.size(), 0);
  int width = 0;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (texts[i].empty()) continue;
    widths[i] = saturatingCast(std::ceil(font.advance(texts[i], size.size)));
    if (widths[i] > 0) width = std::max(width, widths[i] + 2 * outline);
  }
  if (width == 0) return out;

  const FontMetrics fm = font.metrics(size.size);
  out.w = width;
  out.h = static_cast<int>(texts.size() - 1) * fm.skip + fm.height + 2 * outline;
  for (size_t i = 0; i < texts.size(); ++i) {
    TextLayout::Line line;
    line.text = texts[i];
    line.width = widths[i];
    line.top = static_cast<int>(i) * fm.skip;
    line.x = (width - widths[i]) / 2;
    line.baseline = line.top + outline + fm.ascent;
    line.capTop = line.baseline - fm.capHeight;
    const std::string& t = line.text;
    struct Span {
      size_t begin, end;
      double from, to;  // the advance before it and after it
    };
    std::vector<Span> spans;
    for (size_t at = 0; at < t.size();) {
      if (t[at] == ' ') {
        ++at;
        continue;
      }
      const size_t end = std::min(t.find(' ', at), t.size());
      spans.push_back({at, end, at > 0 ? font.advance(t.substr(0, at), size.size) : 0.0,
                       font.advance(t.substr(0, end), size.size)});
      at = end;
    }
    for (size_t k = 0; k < spans.size(); ++k) {
      const int from = k == 0 ? 0 : line.x + saturatingCast(std::floor((spans[k - 1].to + spans[k].from) / 2));
      const int to =
          k + 1 == spans.size() ? width : line.x + saturatingCast(std::floor((spans[k].to + spans[k + 1].from) / 2));
      TextLayout::Word word;
      word.begin = spans[k].begin;
      word.end = spans[k].end;
      word.pen = line.x + spans[k].from;
      word.window = {from, line.top, to - from, fm.skip + 2 * outline};
      line.words.push_back(word);
    }
    out.lines.push_back(std::move(line));
  }
  return out;
}

TextMetrics measureLayout(const TextLayout& layout, BlockInk& ink) {
  TextMetrics m;
  if (layout.w == 0) return m;
  m.w = layout.w;
  m.h = layout.h;
  m.ink = ink.block();
  for (const TextLayout::Line& line : layout.lines) {
    TextMetrics::Line out;
    out.capTop = line.capTop;
    out.baseline = line.baseline;
    for (const TextLayout::Word& word : line.words) out.words.push_back(ink.word(line, word));
    m.lines.push_back(std::move(out));
  }
  return m;
}

std::vector<PlacedWords> placePictureWords(const PictureSpec& spec, int boxW, int boxH, int rasterW, int rasterH) {
  std::vector<PlacedWords> out;
  if (spec.referenceSize.x <= 0 || spec.referenceSize.y <= 0 || boxW <= 0 || boxH <= 0) return out;
  const float sx = boxW / spec.referenceSize.x, sy = boxH / spec.referenceSize.y;
  const float rx = static_cast<float>(rasterW) / boxW, ry = static_cast<float>(rasterH) / boxH;
  for (const PictureWords& w : spec.words) {
    PlacedWords p;
    p.words = w;
    p.size = textSize(static_cast<int>(w.fontSize * std::min(sx, sy)), w.outline);
    p.boxX = w.box.x * sx * rx;
    p.boxY = w.box.y * sy * ry;
    p.boxW = w.box.w * sx * rx;
    p.boxH = w.box.h * sy * ry;
    p.scaleX = rx;
    p.scaleY = ry;
    out.push_back(p);
  }
  return out;
}

BlockRect fitWords(const PlacedWords& p, const BlockRect& ink) {
  const float w = static_cast<float>(ink.w) * p.scaleX, h = static_cast<float>(ink.h) * p.scaleY;
  const float fit = std::min({1.0f, p.boxW / w, p.boxH / h});
  auto pixels = [](float v) { return std::max(1, static_cast<int>(std::lround(v))); };
  BlockRect to{0, 0, pixels(w * fit), pixels(h * fit)};
  to.x = static_cast<int>(std::lround(p.boxX + (p.boxW - to.w) / 2));
  to.y = static_cast<int>(std::lround(p.boxY + (p.boxH - to.h) / 2));
  return to;
}

}  // namespace vk
