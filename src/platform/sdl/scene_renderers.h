#pragma once

#include <memory>
#include <string>
#include <algorithm>
#include <thread>
#include <utility>

#include "platform/renderer.h"
#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/video_handles.h"

namespace vk {
class AssetCatalog;
}

namespace vk::sdl {

// A renderer drawing into the window's SDL renderer and presenting each frame.
// Its pictures are rasterised behind the game (see AssetTextures), read from
// and kept in `cacheDir` (empty: no cache).
std::unique_ptr<Renderer> createWindowRenderer(std::shared_ptr<VideoHandles> video, int width, int height,
                                               const AssetCatalog& assets, const std::string& assetDir,
                                               const std::string& cacheDir, StartedRasters started,
                                               std::string& error);

// A renderer of this backend, which draws the application's overlay, when
// it was given one (setOverlay, sdl_backend.h), over the scene.
class OverlaidRenderer : public Renderer {
 public:
  const Overlay* overlay = nullptr;
};

// Draws into a surface with SDL's software renderer: no window, no video
// driver, the same pixels on every machine.
class OffscreenRenderer : public OverlaidRenderer {
 public:
  OffscreenRenderer(SurfacePtr surface, RendererPtr renderer)
      : surface_(std::move(surface)), renderer_(std::move(renderer)),
        drawer_(renderer_.get(), surface_->w, surface_->h) {}

  // Every picture is rasterised before the first frame: a broken one is
  // found here, and every frame drawn costs the same.
  bool load(const AssetCatalog& assets, const std::string& assetDir, RasterCache cache, std::string& error) {
    // Nothing else runs meanwhile: every core the machine has to spare.
    const unsigned cores = std::thread::hardware_concurrency();
    drawer_.textures().setWorkers(std::clamp(cores > 1 ? cores - 1 : 1u, 1u, 8u));
    return drawer_.load(assets, assetDir, std::move(cache), error) && drawer_.finishLoading(error);
  }

  void render(const Scene& scene) override;
  bool screenshot(const Scene& scene, const std::string& pngPath, std::string& error) override;
  std::string brokenAsset() const override { return drawer_.brokenArt(); }

  SceneDrawer& drawer() { return drawer_; }
  SDL_Renderer* sdlRenderer() const { return renderer_.get(); }
  SDL_Surface* surface() const { return surface_.get(); }

 private:
  SurfacePtr surface_;
  RendererPtr renderer_;
  SceneDrawer drawer_;
};

// What createOffscreenRenderer makes (sdl_backend.h), as itself.
std::unique_ptr<OffscreenRenderer> makeOffscreenRenderer(int width, int height, const AssetCatalog& assets,
                                                         const std::string& assetDir, std::string& error,
                                                         const std::string& cacheDir = {});

}  // namespace vk::sdl
