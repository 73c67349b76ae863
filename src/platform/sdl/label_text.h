#pragma once

#include <map>
#include <string>
#include <utility>

#include "platform/components.h"
#include "platform/sdl/lru_cache.h"
#include "platform/sdl/sdl_handles.h"

namespace vk::sdl {

// Draws `src` over `dst` at (x, y) with straight (not premultiplied) alpha, so
// that soft edges keep their colour over an outline and over transparent
// pixels. Both surfaces are ARGB8888.
void blendOver(SDL_Surface* dst, const SDL_Surface* src, int x, int y);

// The text blocks of labels: lines centred on each other, the text over an
// outline of its own shape. Fonts are opened once a size; rendered blocks are
// kept by what they show, the least recently drawn dropped first, so a label
// that changes every frame costs one render a frame and no memory growth.
class LabelText {
 public:
  static constexpr std::size_t kCachedBlocks = 96;

  LabelText() = default;
  LabelText(const LabelText&) = delete;
  LabelText& operator=(const LabelText&) = delete;
  ~LabelText();

  // Opens the font file once to check it; false, with `error` naming it.
  bool open(const std::string& fontPath, std::string& error);

  struct Block {
    SDL_Texture* texture = nullptr;  // nullptr when nothing shows
    int w = 0;
    int h = 0;
  };
  // The block of `label`, valid until the next call.
  Block block(SDL_Renderer* renderer, const TextLabel& label);
  // The same block as an ARGB8888 surface of its own, uncached; none when
  // nothing shows.
  SurfacePtr render(const TextLabel& label);

  std::size_t cachedBlocks() const { return cache_.size(); }

  // Outline thickness in pixels: `outline` is the thickness at size 30,
  // scaled to `size`, at least one pixel; none when it is 0 or less.
  static int outlinePixels(int outline, int size);

 private:
  struct Cached {
    TexturePtr texture;
    int w = 0;
    int h = 0;
  };

  TTF_Font* font(int size, int outline);
  SurfacePtr compose(const TextLabel& label, int size, int outline);

  bool ttfStarted_ = false;
  std::string path_;
  std::map<std::pair<int, int>, FontPtr> fonts_;  // by size and outline
  LruCache<std::string, Cached> cache_{kCachedBlocks};
};

}  // namespace vk::sdl
