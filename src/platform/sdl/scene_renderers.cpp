#include "platform/sdl/scene_renderers.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/sdl_backend.h"

namespace vk::sdl {
namespace {

bool savePng(SDL_Surface* surface, const std::string& path, std::string& error) {
  if (IMG_SavePNG(surface, path.c_str()) != 0) {
    error = "cannot write " + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

class WindowRenderer : public Renderer {
 public:
  WindowRenderer(std::shared_ptr<VideoHandles> video, int width, int height)
      : video_(std::move(video)), drawer_(video_->renderer.get(), width, height) {}

  bool load(const AssetCatalog& assets, const std::string& assetDir, RasterCache cache, std::string& error,
            std::unique_ptr<RasterPool> started) {
    // Textures beyond a screen's worth that have not been drawn for half a
    // second are let go: the menu's while playing, the road's in the menu.
    // What is drawn stays, however much it is. Not under the software
    // renderer, whose drawer keeps turned and resized copies by their texture.
    if (!RendererFacts::of(video_->renderer.get()).software)
      drawer_.textures().setBudget(static_cast<size_t>(drawer_.width()) * static_cast<size_t>(drawer_.height()) * 4u);
    return drawer_.load(assets, assetDir, std::move(cache), error, std::move(started));
  }

  void render(const Scene& scene) override {
    // The first frame has the machine to itself: what it does not draw is
    // rasterised once it is on the screen, so that the start's peak memory
    // holds no rasters of later screens on the way.
    if (first_) drawer_.textures().holdBackground(true);
    drawer_.draw(scene, demoAds_);
    fillBesideTheScreen();
    SDL_RenderPresent(video_->renderer.get());
    if (first_) drawer_.textures().holdBackground(false);
    first_ = false;
  }

  std::string brokenAsset() const override { return drawer_.brokenArt(); }

  bool screenshot(const Scene& scene, const std::string& pngPath, std::string& error) override {
    drawer_.draw(scene, demoAds_);
    SurfacePtr shot(
        SDL_CreateRGBSurfaceWithFormat(0, drawer_.width(), drawer_.height(), 32, SDL_PIXELFORMAT_ARGB8888));
    if (!shot) {
      error = std::string("cannot make a screenshot: ") + SDL_GetError();
      return false;
    }
    const bool read = SDL_RenderReadPixels(video_->renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           shot->pixels, shot->pitch) == 0;
    if (!read) error = std::string("cannot read the window's pixels: ") + SDL_GetError();
    SDL_RenderPresent(video_->renderer.get());
    return read && savePng(shot.get(), pngPath, error);
  }

 private:
  // A window of another shape than the game's screen shows the screen
  // centred at its scale (the renderer's logical size); the bars beside it
  // take the menu's background colour.
  void fillBesideTheScreen() {
    SDL_Renderer* r = video_->renderer.get();
    int outW = 0, outH = 0;
    const int w = drawer_.width(), h = drawer_.height();
    if (SDL_GetRendererOutputSize(r, &outW, &outH) != 0 || (outW == w && outH == h) || w <= 0 || h <= 0) return;
    const double scale = std::min(outW / static_cast<double>(w), outH / static_cast<double>(h));
    const int shownW = static_cast<int>(std::lround(w * scale)), shownH = static_cast<int>(std::lround(h * scale));
    const int left = (outW - shownW) / 2, top = (outH - shownH) / 2;
    const SDL_Rect bars[] = {{0, 0, left, outH},
                             {left + shownW, 0, outW - left - shownW, outH},
                             {0, 0, outW, top},
                             {0, top + shownH, outW, outH - top - shownH}};
    SDL_RenderSetLogicalSize(r, 0, 0);  // the bars lie outside the game's screen
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0x1E, 0x33, 0x5C, 0xFF);  // the menu background's middle
    for (const SDL_Rect& bar : bars)
      if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(r, &bar);
    SDL_RenderSetLogicalSize(r, w, h);
  }

  std::shared_ptr<VideoHandles> video_;
  SceneDrawer drawer_;  // its textures go before the SDL renderer does
  bool first_ = true;
};

}  // namespace

std::unique_ptr<Renderer> createWindowRenderer(std::shared_ptr<VideoHandles> video, int width, int height,
                                               const AssetCatalog& assets, const std::string& assetDir,
                                               const std::string& cacheDir, StartedRasters started,
                                               std::string& error) {
  auto r = std::make_unique<WindowRenderer>(std::move(video), width, height);
  if (!r->load(assets, assetDir, RasterCache(cacheDir), error, std::unique_ptr<RasterPool>(started.release())))
    return nullptr;
  return r;
}

void RasterPoolDeleter::operator()(RasterPool* pool) const { delete pool; }

StartedRasters startWindowRasters(const AssetCatalog& assets, const std::string& assetDir, int pixelW,
                                  int pixelH, const std::string& cacheDir) {
  // A window's renderer is an accelerated one, unless none can be made, and
  // SDL's GL and GLES renderers take RGBA bytes.
  RendererFacts guess;
  guess.textureFormat = SDL_PIXELFORMAT_ABGR8888;
  return StartedRasters(
      startRasterising(assets, assetDir + "/art", pixelW, pixelH, guess, RasterCache(cacheDir)).release());
}

void OffscreenRenderer::render(const Scene& scene) {
  drawer_.draw(scene, demoAds_);
  SDL_RenderFlush(renderer_.get());
}

bool OffscreenRenderer::screenshot(const Scene& scene, const std::string& pngPath, std::string& error) {
  render(scene);
  return savePng(surface_.get(), pngPath, error);
}

std::unique_ptr<OffscreenRenderer> makeOffscreenRenderer(int width, int height, const AssetCatalog& assets,
                                                         const std::string& assetDir, std::string& error,
                                                         const std::string& cacheDir) {
  if (width <= 0 || height <= 0) {
    error = "the screen size must be positive, not " + std::to_string(width) + " x " + std::to_string(height);
    return nullptr;
  }
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!surface) {
    error = std::string("cannot make a ") + std::to_string(width) + " x " + std::to_string(height) +
            " picture: " + SDL_GetError();
    return nullptr;
  }
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  if (!renderer) {
    error = std::string("cannot start the software renderer: ") + SDL_GetError();
    return nullptr;
  }
  auto r = std::make_unique<OffscreenRenderer>(std::move(surface), std::move(renderer));
  if (!r->load(assets, assetDir, RasterCache(cacheDir), error)) return nullptr;
  return r;
}

std::unique_ptr<Renderer> createOffscreenRenderer(int width, int height, const AssetCatalog& assets,
                                                  const std::string& assetDir, std::string& error,
                                                  const std::string& cacheDir) {
  return makeOffscreenRenderer(width, height, assets, assetDir, error, cacheDir);
}

}  // namespace vk::sdl
