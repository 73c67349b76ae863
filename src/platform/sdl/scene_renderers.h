#pragma once

#include <memory>
#include <string>
#include <utility>

#include "platform/renderer.h"
#include "platform/sdl/scene_drawer.h"
#include "platform/sdl/video_handles.h"

namespace vk {
class AssetCatalog;
}

namespace vk::sdl {

// A renderer drawing into the window's SDL renderer and presenting each frame.
std::unique_ptr<Renderer> createWindowRenderer(std::shared_ptr<VideoHandles> video, int width, int height,
                                               const AssetCatalog& assets, const std::string& assetDir,
                                               std::string& error);

// Draws into a surface with SDL's software renderer: no window, no video
// driver, the same pixels on every machine.
class OffscreenRenderer : public Renderer {
 public:
  OffscreenRenderer(SurfacePtr surface, RendererPtr renderer)
      : surface_(std::move(surface)), renderer_(std::move(renderer)),
        drawer_(renderer_.get(), surface_->w, surface_->h) {}

  bool load(const AssetCatalog& assets, const std::string& assetDir, std::string& error) {
    return drawer_.load(assets, assetDir, error);
  }

  void render(const Scene& scene) override;
  bool screenshot(const Scene& scene, const std::string& pngPath, std::string& error) override;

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
                                                         const std::string& assetDir, std::string& error);

}  // namespace vk::sdl
