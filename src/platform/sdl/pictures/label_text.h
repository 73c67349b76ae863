#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "platform/components.h"
#include "platform/sdl/pictures/lru_cache.h"
#include "platform/sdl/pictures/sdl_handles.h"
#include "platform/text_layout.h"
#include "platform/text_measure.h"

namespace vk::sdl {

// Draws `src` over `dst` at (x, y) with straight (not premultiplied) alpha, so
// that soft edges keep their colour over an outline and over transparent
// pixels. Both surfaces are ARGB8888.
void blendOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y);

// The smallest rectangle of `within` holding every pixel of the ARGB8888
// surface with any ink (alpha above 0); empty when there is none.
SDL_Rect inkedBounds(const SDL_Surface* s, const SDL_Rect& within);
inline SDL_Rect inkedBounds(const SDL_Surface* s) { return inkedBounds(s, SDL_Rect{0, 0, s->w, s->h}); }

// The text blocks of labels, composed by `layoutText` and drawn with
// SDL_ttf: each line's text over an outline of its own shape. Fonts are opened once a size; rendered blocks are
// kept by what they show, the least recently drawn dropped first, so a label
// that changes every frame costs one render a frame and no memory growth.
// Measuring a label composes its block as drawing does and finds its ink;
// with a renderer given, the block's texture is made at the same time.
class LabelText : public TextMeasure, private FontMeasures {
 public:
  static constexpr std::size_t kCachedBlocks = 96;
  // The cached textures' pixels are held to this too, beyond the blocks of
  // the frame being drawn, which are kept whatever they take (so a screen
  // with more text than this never composes it again every frame): a label
  // whose text changes every frame (the distance) would otherwise fill the
  // cache with large blocks drawn once.
  static constexpr std::size_t kCachedBytes = 2u << 20;

  LabelText() = default;
  LabelText(const LabelText&) = delete;
  LabelText& operator=(const LabelText&) = delete;
  ~LabelText() override;

  // Opens the font file once to check it; false, with `error` naming it.
  bool open(const std::string& fontPath, std::string& error);
  // The renderer that blocks are made textures for; nullptr: measuring only.
  void useRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }

  struct Block {
    SDL_Texture* texture = nullptr;  // nullptr when nothing shows
    int w = 0;
    int h = 0;
    const TextMetrics* metrics = nullptr;
  };
  // The block of `label` as a texture of `renderer`, valid until the next call.
  Block block(SDL_Renderer* renderer, const TextLabel& label);
  TextMetrics measure(const TextLabel& label) override;
  // The same block as an ARGB8888 surface of its own, uncached; none when
  // nothing shows.
  SurfacePtr render(const TextLabel& label);

  // Before each frame is drawn: what the frame asks for is then its own.
  void nextFrame() { ++frame_; }

  std::size_t cachedBlocks() const { return cache_.size(); }
  std::size_t cachedBytes() const { return cachedBytes_; }

 private:
  struct Cached {
    TexturePtr texture;
    int w = 0;
    int h = 0;
    TextMetrics metrics;
    std::uint64_t frame = 0;  // the last frame that asked for it
  };
  struct Composed {
    SurfacePtr surface;
    TextMetrics metrics;
  };

  TTF_Font* font(int size, int outline);
  FontMetrics metrics(int size) override;
  double advance(const std::string& run, int size) override;
  Composed compose(const TextLabel& label, TextSize size);
  Cached& cached(SDL_Renderer* renderer, const TextLabel& label);

  bool ttfStarted_ = false;
  SDL_Renderer* renderer_ = nullptr;
  std::string path_;
  std::map<std::pair<int, int>, FontPtr> fonts_;  // by size and outline
  LruCache<std::string, Cached> cache_{kCachedBlocks};
  std::size_t cachedBytes_ = 0;
  std::uint64_t frame_ = 0;
};

}  // namespace vk::sdl
