/*
 * Turns labels into outlined text blocks with their measurements and keeps the results for reuse.
 * `compose` renders each line with SDL_ttf, blends outline and text into one ARGB surface, then
 * scans its pixels for ink. `cached` stands between `compose` and both drawing and measuring, and
 * shares the font map, frame number and byte count with the other methods. `open` must succeed
 * first, because fonts are loaded from the path it stores.
 */
#include "platform/sdl/label_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/regular_file.h"
#include "platform/saturate.h"
#include "platform/sdl/sdl_backend.h"

namespace vk::sdl {
namespace {

constexpr int kMaxFontSize = 512;

// Takes ownership of `s` and passes a null surface through, so a failed render can be handed
// straight in. The pixel loops here read 32-bit ARGB values, hence the conversion.
SurfacePtr asArgb(SDL_Surface* s) {
  SurfacePtr owned(s);
  if (!owned || owned->format->format == SDL_PIXELFORMAT_ARGB8888) return owned;
  return SurfacePtr(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Empty lines are kept: "a\n\nb" gives three lines, and an empty text gives one empty line.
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

SDL_Color sdlColour(const Colour& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

// The numbers are appended as raw bytes of fixed length after the text, so two keys match only
// when text, size, outline and both colours all match.
std::string cacheKey(const TextLabel& label, int size, int outline) {
  std::string key = label.text;
  key += '\0';
  const int numbers[] = {size,
                         outline,
                         label.colour.r,
                         label.colour.g,
                         label.colour.b,
                         label.colour.a,
                         label.outlineColour.r,
                         label.outlineColour.g,
                         label.outlineColour.b,
                         label.outlineColour.a};
  for (int n : numbers) key.append(reinterpret_cast<const char*>(&n), sizeof n);
  return key;
}

}  // namespace

void blendOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y) {
  for (int sy = 0; sy < src->h; ++sy) {
    const int dy = y + sy;
    // Rows and, below, columns that fall outside `dst` are skipped, so `x` and `y` may be
    // negative.
    if (dy < 0 || dy >= dst->h) continue;
    const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(src->pixels) +
                                                           sy * src->pitch);
    auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(dst->pixels) + dy * dst->pitch);
    for (int sx = 0; sx < src->w; ++sx) {
      const int dx = x + sx;
      if (dx < 0 || dx >= dst->w) continue;
      const std::uint32_t sp = s[sx];
      const std::uint32_t sa = sp >> 24;
      if (sa == 0) continue;
      const std::uint32_t dp = d[dx];
      const std::uint32_t da = dp >> 24;
      // An opaque source hides what is below and an empty target adds nothing, so the pixel is
      // copied as it is.
      if (sa == 255 || da == 0) {
        d[dx] = sp;
        continue;
      }
      // out = src + dst * (1 - srcA), in straight alpha.
      const std::uint32_t keep = da * (255 - sa) / 255;
      // Never zero here, as `sa` is above 0, so the division is defined. With `sa` 128 over an
      // opaque pixel, `keep` is 127 and `oa` 255; a channel of 255 over 0 then becomes 128.
      const std::uint32_t oa = sa + keep;
      auto channel = [&](int shift) {
        const std::uint32_t sc = (sp >> shift) & 0xFF;
        const std::uint32_t dc = (dp >> shift) & 0xFF;
        return ((sc * sa + dc * keep) / oa) << shift;
      };
      d[dx] = (oa << 24) | channel(16) | channel(8) | channel(0);
    }
  }
}

SDL_Rect inkedBounds(const SDL_Surface* s, const SDL_Rect& within) {
  const int x0 = std::max(0, within.x), y0 = std::max(0, within.y);
  const int x1 = std::min(s->w, within.x + within.w), y1 = std::min(s->h, within.y + within.h);
  // The bounds start inside out so that the first inked pixel sets them. Right and bottom are
  // exclusive: a lone pixel at (3, 5) gives {3, 5, 1, 1}.
  int left = x1, top = y1, right = x0, bottom = y0;
  for (int y = y0; y < y1; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
    for (int x = x0; x < x1; ++x) {
      if ((row[x] >> 24) == 0) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  return right > left ? SDL_Rect{left, top, right - left, bottom - top} : SDL_Rect{0, 0, 0, 0};
}

LabelText::~LabelText() {
  cache_.clear();
  cachedBytes_ = 0;
  fonts_.clear();  // fonts close before the library does
  if (ttfStarted_) TTF_Quit();
}

bool LabelText::open(const std::string& fontPath, std::string& error) {
  // SDL_ttf is started once per object, to match the single TTF_Quit in the destructor.
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
      return false;
    }
    ttfStarted_ = true;
  }
  path_ = fontPath;
  if (!isRegularFileWithin(fontPath, kMaxAssetBytes, error)) return false;
  // Opening size 30 without outline proves that the file is a readable font; the font stays in the
  // map for later use.
  if (!font(30, 0)) {
    error = "cannot read the font " + fontPath + ": " + TTF_GetError();
    return false;
  }
  return true;
}

int LabelText::outlinePixels(int outline, int size) {
  if (outline <= 0) return 0;
  // An outline of 2 at size 45 gives 3 pixels; 1 at size 12 gives 0.4, which rounds to 0 and is
  // raised to 1.
  return std::max(1, saturatingCast(std::round(outline * static_cast<double>(size) / 30.0)));
}

// The outline is a setting of the TTF_Font itself, so each pair of size and outline gets its own
// font instead of switching one back and forth. A failed open is not stored, so the next call
// tries again.
TTF_Font* LabelText::font(int size, int outline) {
  const auto key = std::make_pair(size, outline);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  FontPtr f(TTF_OpenFont(path_.c_str(), size));
  if (!f) return nullptr;
  if (outline > 0) TTF_SetFontOutline(f.get(), outline);
  return fonts_.emplace(key, std::move(f)).first->second.get();
}

// Lines are stacked a line skip apart; an empty line keeps its place. Each
// outlined line is its text line grown by the outline on every side, so
// centring both on the block keeps the text in the middle of its outline.
LabelText::Composed LabelText::compose(const TextLabel& label, int size, int outline) {
  TTF_Font* plain = font(size, 0);
  TTF_Font* outlined = outline > 0 ? font(size, outline) : nullptr;
  if (!plain || (outline > 0 && !outlined)) return {};

  struct Line {
    SurfacePtr text, outline;
  };
  const std::vector<std::string> words = splitLines(label.text);
  std::vector<Line> lines(words.size());
  int width = 0;
  for (size_t i = 0; i < words.size(); ++i) {
    if (words[i].empty()) continue;
    lines[i].text = asArgb(TTF_RenderUTF8_Blended(plain, words[i].c_str(), sdlColour(label.colour)));
    if (!lines[i].text) continue;
    // Room for the outline is reserved on both sides even if rendering the outline fails below.
    width = std::max(width, lines[i].text->w + 2 * outline);
    if (outlined) {
      lines[i].outline =
          asArgb(TTF_RenderUTF8_Blended(outlined, words[i].c_str(), sdlColour(label.outlineColour)));
      if (lines[i].outline) width = std::max(width, lines[i].outline->w);
    }
  }
  if (width == 0) return {};

  const int skip = TTF_FontLineSkip(plain);
  const int ascent = TTF_FontAscent(plain);
  int minX = 0, maxX = 0, minY = 0, capHeight = 0, advance = 0;
  // The glyph's top edge lands in `capHeight`; a font without an H falls back to the ascent.
  if (TTF_GlyphMetrics32(plain, 'H', &minX, &maxX, &minY, &capHeight, &advance) != 0) capHeight = ascent;
  // The last line takes its full font height instead of a skip. Three lines with skip 40, font
  // height 38 and outline 3 need 80 + 38 + 6 = 124 rows.
  const int height = static_cast<int>(lines.size() - 1) * skip + TTF_FontHeight(plain) + 2 * outline;
  SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!block) return {};
  SDL_FillRect(block.get(), nullptr, 0);
  for (size_t i = 0; i < lines.size(); ++i) {
    const int top = static_cast<int>(i) * skip;
    // The outline goes down first so that its text covers it. The text sits `outline` rows lower
    // because the outlined surface starts that much higher.
    if (lines[i].outline) blendOver(block.get(), lines[i].outline.get(), (width - lines[i].outline->w) / 2, top);
    if (lines[i].text)
      blendOver(block.get(), lines[i].text.get(), (width - lines[i].text->w) / 2, top + outline);
  }

  Composed out;
  TextMetrics& m = out.metrics;
  m.w = width;
  m.h = height;
  const SDL_Rect ink = inkedBounds(block.get());
  m.ink = {ink.x, ink.y, ink.w, ink.h};
  // Each word's ink is looked for between the middles of the spaces around
  // it, over its line's rows and the outline around them.
  auto advanceOf = [&](const std::string& text, size_t bytes) {
    int w = 0, h = 0;
    // Measuring the whole prefix, not the word alone, counts the spaces and kerning before it.
    if (bytes > 0) TTF_SizeUTF8(plain, text.substr(0, bytes).c_str(), &w, &h);
    return w;
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    const int top = static_cast<int>(i) * skip;
    TextMetrics::Line line;
    line.baseline = top + outline + ascent;
    line.capTop = line.baseline - capHeight;
    const std::string& text = words[i];
    if (lines[i].text) {
      const int lineLeft = (width - lines[i].text->w) / 2;
      std::vector<std::pair<int, int>> spans;  // each word's advance, from the line's left
      for (size_t at = 0; at < text.size();) {
        if (text[at] == ' ') {
          ++at;
          continue;
        }
        // The last word has no space after it; `find` then returns npos, which `min` turns into
        // the end of the text.
        const size_t end = std::min(text.find(' ', at), text.size());
        spans.emplace_back(advanceOf(text, at), advanceOf(text, end));
        at = end;
      }
      for (size_t k = 0; k < spans.size(); ++k) {
        // With `lineLeft` 3 and spans (0, 20) and (26, 48), the border is 3 + (20 + 26) / 2 = 26:
        // the first word is searched from 0 to 26, the second from 26 to the block's right edge.
        const int from = k == 0 ? 0 : lineLeft + (spans[k - 1].second + spans[k].first) / 2;
        const int to = k + 1 == spans.size() ? width : lineLeft + (spans[k].second + spans[k + 1].first) / 2;
        const SDL_Rect r = inkedBounds(block.get(), SDL_Rect{from, top, to - from, skip + 2 * outline});
        line.words.push_back({r.x, r.y, r.w, r.h});
      }
    }
    // Empty lines are added too, without words, so the metrics keep one entry per line of text.
    m.lines.push_back(std::move(line));
  }
  out.surface = std::move(block);
  return out;
}

SurfacePtr LabelText::render(const TextLabel& label) {
  // The outline is scaled from the clamped size, so a label asking for 600 gets both font and
  // outline for 512.
  const int size = std::clamp(label.fontSize, 1, kMaxFontSize);
  return compose(label, size, outlinePixels(label.outline, size)).surface;
}

LabelText::Cached& LabelText::cached(SDL_Renderer* renderer, const TextLabel& label) {
  const int size = std::clamp(label.fontSize, 1, kMaxFontSize);
  const int outline = outlinePixels(label.outline, size);
  const std::string key = cacheKey(label, size, outline);
  Cached* c = cache_.find(key);
  // An entry measured without a renderer gets its texture when first drawn.
  if (c && (c->texture || !renderer || c->w == 0)) {
    // Marking the entry as used in this frame keeps the byte limit below from dropping it.
    c->frame = frame_;
    return *c;
  }
  Cached made;
  made.frame = frame_;
  Composed composed = compose(label, size, outline);
  made.metrics = std::move(composed.metrics);
  if (composed.surface) {
    made.w = composed.surface->w;
    made.h = composed.surface->h;
    if (renderer) {
      made.texture.reset(SDL_CreateTextureFromSurface(renderer, composed.surface.get()));
      if (made.texture) SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
    }
  }
  // Entries without a texture count as 0 bytes; a 200 by 50 texture counts as 40000.
  const auto bytesOf = [](const Cached& b) { return b.texture ? static_cast<std::size_t>(b.w) * b.h * 4u : 0u; };
  if (c) {
    // The key is already in the cache, so the entry is replaced in place with no eviction, and its
    // old share of the byte count is taken off before the new one is added.
    cachedBytes_ -= bytesOf(*c);
    *c = std::move(made);
    cachedBytes_ += bytesOf(*c);
    return *c;
  }
  const std::size_t bytes = bytesOf(made);
  // The byte limit spares entries used in this frame, so a crowded frame may exceed it; the block
  // limit has no such exception.
  const auto overBytes = [&] { return cachedBytes_ + bytes > kCachedBytes && cache_.oldest()->frame != frame_; };
  while (cache_.oldest() && (cache_.size() >= kCachedBlocks || overBytes())) {
    // The bytes are taken off before the drop, while the oldest entry still exists.
    cachedBytes_ -= bytesOf(*cache_.oldest());
    cache_.dropOldest();
  }
  cachedBytes_ += bytes;
  return cache_.insert(key, std::move(made));
}

LabelText::Block LabelText::block(SDL_Renderer* renderer, const TextLabel& label) {
  const Cached& c = cached(renderer, label);
  // Texture and metrics point into the cache entry, so they last no longer than it does.
  return Block{c.texture.get(), c.w, c.h, &c.metrics};
}

// Returns a copy, which stays valid after the entry is dropped.
TextMetrics LabelText::measure(const TextLabel& label) { return cached(renderer_, label).metrics; }

std::unique_ptr<TextMeasure> openTextMeasure(const std::string& assetDir, std::string& error) {
  auto text = std::make_unique<LabelText>();
  // On failure the object is destroyed here, which also shuts SDL_ttf down if it had started.
  if (!text->open(fontFile(assetDir), error)) return nullptr;
  return text;
}

}  // namespace vk::sdl
