#include "platform/sdl/pictures/label_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/regular_file.h"

namespace vk::sdl {
namespace {

SurfacePtr asArgb(SDL_Surface* s) {
  SurfacePtr owned(s);
  if (!owned || owned->format->format == SDL_PIXELFORMAT_ARGB8888) return owned;
  return SurfacePtr(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

SDL_Color sdlColour(const Colour& c) { return SDL_Color{c.r, c.g, c.b, c.a}; }

std::string cacheKey(const TextLabel& label, TextSize size) {
  std::string key = label.text;
  key += '\0';
  const int numbers[] = {size.size,
                         size.outline,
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

// The ink of a composed block is what its pixels show.
class PixelInk : public BlockInk {
 public:
  explicit PixelInk(const SDL_Surface* block) : block_(block) {}
  BlockRect block() override { return asBlockRect(inkedBounds(block_)); }
  BlockRect word(const TextLayout::Line&, const TextLayout::Word& word) override {
    const BlockRect& w = word.window;
    return asBlockRect(inkedBounds(block_, SDL_Rect{w.x, w.y, w.w, w.h}));
  }

 private:
  static BlockRect asBlockRect(const SDL_Rect& r) { return {r.x, r.y, r.w, r.h}; }
  const SDL_Surface* block_;
};

}  // namespace

void blendOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y) {
  for (int sy = 0; sy < src->h; ++sy) {
    const int dy = y + sy;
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
      if (sa == 255 || da == 0) {
        d[dx] = sp;
        continue;
      }
      // out = src + dst * (1 - srcA), in straight alpha.
      const std::uint32_t keep = da * (255 - sa) / 255;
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
  if (!ttfStarted_) {
    if (TTF_Init() != 0) {
      error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
      return false;
    }
    ttfStarted_ = true;
  }
  path_ = fontPath;
  if (!isRegularFileWithin(fontPath, kMaxAssetBytes, error)) return false;
  if (!font(30, 0)) {
    error = "cannot read the font " + fontPath + ": " + TTF_GetError();
    return false;
  }
  return true;
}

TTF_Font* LabelText::font(int size, int outline) {
  const auto key = std::make_pair(size, outline);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  FontPtr f(TTF_OpenFont(path_.c_str(), size));
  if (!f) return nullptr;
  if (outline > 0) TTF_SetFontOutline(f.get(), outline);
  return fonts_.emplace(key, std::move(f)).first->second.get();
}

FontMetrics LabelText::metrics(int size) {
  FontMetrics m;
  TTF_Font* plain = font(size, 0);
  if (!plain) return m;
  m.ascent = TTF_FontAscent(plain);
  m.height = TTF_FontHeight(plain);
  m.skip = TTF_FontLineSkip(plain);
  int minX = 0, maxX = 0, minY = 0, advance = 0;
  if (TTF_GlyphMetrics32(plain, 'H', &minX, &maxX, &minY, &m.capHeight, &advance) != 0) m.capHeight = m.ascent;
  return m;
}

double LabelText::advance(const std::string& run, int size) {
  TTF_Font* plain = font(size, 0);
  int w = 0, h = 0;
  if (!plain || run.empty() || TTF_SizeUTF8(plain, run.c_str(), &w, &h) != 0) return 0;
  return w;
}

// The layout's lines, each outline drawn first and its text over it.
LabelText::Composed LabelText::compose(const TextLabel& label, TextSize size) {
  TTF_Font* plain = font(size.size, 0);
  TTF_Font* outlined = size.outline > 0 ? font(size.size, size.outline) : nullptr;
  if (!plain || (size.outline > 0 && !outlined)) return {};
  const TextLayout layout = layoutText(label.text, size, *this);
  if (layout.w == 0) return {};
  SurfacePtr block(SDL_CreateRGBSurfaceWithFormat(0, layout.w, layout.h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!block) return {};
  SDL_FillRect(block.get(), nullptr, 0);
  for (const TextLayout::Line& line : layout.lines) {
    if (line.text.empty()) continue;
    if (outlined) {
      const SurfacePtr s = asArgb(TTF_RenderUTF8_Blended(outlined, line.text.c_str(), sdlColour(label.outlineColour)));
      if (s) blendOver(block.get(), s.get(), line.x - size.outline, line.top);
    }
    const SurfacePtr s = asArgb(TTF_RenderUTF8_Blended(plain, line.text.c_str(), sdlColour(label.colour)));
    if (s) blendOver(block.get(), s.get(), line.x, line.top + size.outline);
  }
  Composed out;
  PixelInk ink(block.get());
  out.metrics = measureLayout(layout, ink);
  out.surface = std::move(block);
  return out;
}

SurfacePtr LabelText::render(const TextLabel& label) {
  return compose(label, textSize(label.fontSize, label.outline)).surface;
}

LabelText::Cached& LabelText::cached(SDL_Renderer* renderer, const TextLabel& label) {
  const TextSize size = textSize(label.fontSize, label.outline);
  const std::string key = cacheKey(label, size);
  Cached* c = cache_.find(key);
  // An entry measured without a renderer gets its texture when first drawn.
  if (c && (c->texture || !renderer || c->w == 0)) {
    c->frame = frame_;
    return *c;
  }
  Cached made;
  made.frame = frame_;
  Composed composed = compose(label, size);
  made.metrics = std::move(composed.metrics);
  if (composed.surface) {
    made.w = composed.surface->w;
    made.h = composed.surface->h;
    if (renderer) {
      made.texture.reset(SDL_CreateTextureFromSurface(renderer, composed.surface.get()));
      if (made.texture) SDL_SetTextureBlendMode(made.texture.get(), SDL_BLENDMODE_BLEND);
    }
  }
  const auto bytesOf = [](const Cached& b) { return b.texture ? static_cast<std::size_t>(b.w) * b.h * 4u : 0u; };
  if (c) {
    cachedBytes_ -= bytesOf(*c);
    *c = std::move(made);
    cachedBytes_ += bytesOf(*c);
    return *c;
  }
  const std::size_t bytes = bytesOf(made);
  const auto overBytes = [&] { return cachedBytes_ + bytes > kCachedBytes && cache_.oldest()->frame != frame_; };
  while (cache_.oldest() && (cache_.size() >= kCachedBlocks || overBytes())) {
    cachedBytes_ -= bytesOf(*cache_.oldest());
    cache_.dropOldest();
  }
  cachedBytes_ += bytes;
  return cache_.insert(key, std::move(made));
}

LabelText::Block LabelText::block(SDL_Renderer* renderer, const TextLabel& label) {
  const Cached& c = cached(renderer, label);
  return Block{c.texture.get(), c.w, c.h, &c.metrics};
}

TextMetrics LabelText::measure(const TextLabel& label) { return cached(renderer_, label).metrics; }

}  // namespace vk::sdl
