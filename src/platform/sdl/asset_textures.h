#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/screen_layout.h"
#include "platform/sdl/label_text.h"
#include "platform/sdl/raster_cache.h"
#include "platform/sdl/raster_pool.h"
#include "platform/sdl/sdl_handles.h"

namespace vk::sdl {

// One rasterised picture. An opaque one (no pixel with any transparency) can
// be copied without blending, which the software renderer does far faster.
struct Art {
  TexturePtr texture;
  int w = 0;
  int h = 0;
  bool opaque = false;
};

// What the sizes of rasters depend on besides the screen.
struct RendererFacts {
  bool software = false;
  int maxTextureSize = 8192;
  // The order of the pixels the textures are made in. GL and GLES take RGBA
  // bytes (ABGR8888) as they are and swizzle ARGB8888 on every upload (four
  // times slower on Mesa), where the software renderer blends ARGB8888, its
  // screen's order, fastest.
  Uint32 textureFormat = SDL_PIXELFORMAT_ARGB8888;
  static RendererFacts of(SDL_Renderer* renderer);
};

// The rasters of every sprite, then every picture, of the catalog for a screen.
std::vector<RasterJob> planRasters(const AssetCatalog& assets, int screenW, int screenH, const RendererFacts& facts);

// Starts rasterising the catalog's art for a screen before there is a
// renderer (which may take a tenth of a second to make), guessing what it
// will be. What the last start's first frame drew, as the cache remembers
// it, is read first. nullptr for a screen without pixels.
// `workers` as RasterPool takes it.
std::unique_ptr<RasterPool> startRasterising(const AssetCatalog& assets, const std::string& artDir, int screenW,
                                             int screenH, const RendererFacts& facts, RasterCache cache,
                                             size_t workers = 0);

// Every sprite and picture of a catalog, rasterised from its SVG for one
// screen and made a texture when it is first drawn. Rasterising starts when
// the catalog is loaded and goes on behind the game, in the order drawing
// asks for pictures; a frame waits only for a picture it draws that is not
// ready yet. With a raster cache a later start reads pixels instead, and a
// texture not drawn for a while is let go once the textures pass their
// budget (reading it again costs little), and one the frame does not draw
// when the textures it needs would pass it. A raster's surface is freed as soon
// as it is a texture.
class AssetTextures {
 public:
  // Starts rasterising. False, with `error`, only when a picture's size
  // cannot be worked out; a picture that cannot be rasterised is found when it
  // is (see failed). Words of pictures are drawn with `text`'s font, which
  // must outlive this.
  // `started`, from startRasterising, is taken over when it planned the same
  // rasters as this renderer needs.
  bool load(SDL_Renderer* renderer, const AssetCatalog& assets, const std::string& artDir, int screenW,
            int screenH, LabelText& text, RasterCache cache, std::string& error,
            std::unique_ptr<RasterPool> started = nullptr);

  // Whether the id names art of the catalog (kNoAsset and unknown ids do not).
  bool hasSprite(SpriteId id) const { return valid(id, spriteCount_); }
  bool hasPicture(PictureId id) const { return valid(id, pictureCount()); }

  // The frame is about to draw these: rasterise them first.
  void hurrySprite(SpriteId id);
  void hurryPicture(PictureId id);
  // Once the frame has named all it draws (above): when the textures it still
  // needs would pass the budget, lets go first of those it does not draw,
  // the longest undrawn first, so that the menu's go before a run's are made.
  void makeRoom();

  // The art, made now if need be (waiting for its raster); nullptr for an
  // unknown id or a picture that failed.
  const Art* sprite(SpriteId id);
  const Art* picture(PictureId id);

  // After each frame: makes textures of the rasters finished meanwhile that
  // are to be kept, and lets go of textures over the budget.
  void endFrame();
  // Waits for every raster and makes every texture. False, with `error`,
  // when a picture cannot be rasterised.
  bool finish(std::string& error);

  // The first picture that could not be rasterised, or empty.
  const std::string& failure() const { return failure_; }
  // While held, rasterising goes on only for what a frame asks for.
  void holdBackground(bool hold) {
    if (pool_) pool_->holdBackground(hold);
  }
  // Bytes of pixels in textures now (for tests and benchmarks).
  size_t textureBytes() const { return textureBytes_; }
  void setBudget(size_t bytes) { budget_ = bytes; }
  // Worker threads of the next load (0: RasterPool's choice).
  void setWorkers(size_t workers) { workers_ = workers; }

 private:
  static bool valid(int id, size_t count) { return id >= 0 && static_cast<size_t>(id) < count; }
  size_t pictureCount() const { return arts_.size() - spriteCount_; }
  const Art* get(size_t i);
  bool make(size_t i, Raster& raster);
  void wanted(size_t i);
  size_t bytesOf(size_t i) const;
  // Lets go of stored textures not drawn since `before`, the longest undrawn
  // first, until `room` bytes more fit the budget.
  void letGo(std::uint64_t before, size_t room);

  SDL_Renderer* renderer_ = nullptr;
  const AssetCatalog* assets_ = nullptr;
  LabelText* text_ = nullptr;
  RasterCache cache_;
  std::unique_ptr<RasterPool> pool_;
  std::vector<Art> arts_;  // the sprites, then the pictures
  std::vector<std::uint64_t> lastDrawn_;
  std::vector<bool> broken_;
  size_t neededBytes_ = 0;  // of textures this frame draws that are not made yet
  size_t spriteCount_ = 0;
  std::uint64_t frame_ = 1;
  size_t textureBytes_ = 0;
  size_t budget_ = 0;  // 0: none
  size_t workers_ = 0;
  std::string failure_;
};

}  // namespace vk::sdl
