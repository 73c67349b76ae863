#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/draw_order.h"
#include "platform/screen_layout.h"
#include "platform/sdl/draw_calls.h"
#include "platform/sdl/pictures/asset_textures.h"
#include "platform/sdl/pictures/sdl_handles.h"
#include "platform/sdl/software_shortcuts.h"

namespace vk {
class Overlay;
class GameObject;
class Scene;
}  // namespace vk

namespace vk::sdl {

// The drawing shared by the window's renderer and the offscreen one: world
// sprites through the camera, back to front, then screen images and labels by
// their order. It draws into whatever target its SDL renderer has and leaves
// presenting to its owner. The SDL renderer must outlive it.
// Where screen items go is the screen layout's (platform/screen_layout.h),
// worked out anew for every frame drawn.
class SceneDrawer {
 public:
  SceneDrawer(SDL_Renderer* renderer, int width, int height)
      : renderer_(renderer), w_(width), h_(height), calls_(renderer), software_(renderer, calls_, width, height) {
    text_.useRenderer(renderer);
  }

  // Opens the font and starts rasterising the catalog's art, reading and
  // writing `cache`; false, with `error` naming the file, when the font is
  // missing or broken.
  bool load(const AssetCatalog& assets, const std::string& assetDir, RasterCache cache, std::string& error,
            std::unique_ptr<RasterPool> started = nullptr);
  // Waits until every picture is rasterised; false, with `error` naming the
  // file, when one cannot be.
  bool finishLoading(std::string& error) { return textures_.finish(error); }
  // The first picture found broken, or empty.
  const std::string& brokenArt() const { return textures_.failure(); }
  AssetTextures& textures() { return textures_; }

  // `overlay`, when given, is drawn over the scene.
  void draw(const Scene& scene, const Overlay* overlay = nullptr);

  int width() const { return w_; }
  int height() const { return h_; }
  // Where the last frame drawn put its screen items.
  const ScreenLayout& layout() const { return layout_; }
  // While `into` is given, every SDL drawing call of the frames drawn is also
  // kept in it (see draw_calls.h); nullptr stops that. The textures of the
  // calls of a frame stay valid until another frame is drawn.
  void record(std::vector<DrawCall>* into) { calls_.record(into); }

 private:
  void collectSprites(const Scene& scene);
  void planSprites(const Scene& scene);
  void collectScreenItems(const Scene& scene);
  void drawScreenItems();
  void drawImage(const GameObject& object);
  void drawFrame(const Art& art, const PictureShape& shape, const SDL_Rect& dst);
  void drawArt(const Art& art, const SDL_FRect& dst, Uint8 alpha, double clockwise, int flip);
  void drawLabel(const GameObject& object);
  class Painter;
  void drawOverlay(const Overlay& overlay);
  void drawCaption(const std::string& text, int size, float centreX, float centreY);

  SDL_Renderer* renderer_;
  int w_, h_;
  DrawCalls calls_;
  SoftwareShortcuts software_;
  AssetTextures textures_;
  ArtShapes shapes_;
  LabelText text_;
  ScreenLayout layout_;
  // Reused every frame.
  std::vector<const GameObject*> sprites_;
  std::vector<PlannedSprite> planned_;
  std::vector<ScreenItem> items_;
};

}  // namespace vk::sdl
