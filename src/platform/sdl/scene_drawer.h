#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/screen_layout.h"
#include "platform/sdl/art_pieces.h"
#include "platform/sdl/asset_textures.h"
#include "platform/sdl/draw_calls.h"
#include "platform/sdl/label_text.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/reshaped_art.h"

namespace vk {
class DemoAdService;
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
      : renderer_(renderer), w_(width), h_(height), calls_(renderer), reshaped_(renderer), pieces_(renderer) {
    text_.useRenderer(renderer);
    SDL_RendererInfo info{};
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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

  // `demoAds`, when given, is drawn over the scene.
  void draw(const Scene& scene, const DemoAdService* demoAds = nullptr);

  int width() const { return w_; }
  int height() const { return h_; }
  // Where the last frame drawn put its screen items.
  const ScreenLayout& layout() const { return layout_; }
  // While `into` is given, every SDL drawing call of the frames drawn is also
  // kept in it (see draw_calls.h); nullptr stops that. The textures of the
  // calls of a frame stay valid until another frame is drawn.
  void record(std::vector<DrawCall>* into) { calls_.record(into); }

 private:
  struct ScreenItem {
    const GameObject* object;
    int order;
    bool label;
  };

  struct Planned {
    const Art* art;
    SDL_FRect dst;
    Uint8 alpha;
    double clockwise;
    int flip;
  };

  void collectSprites(const Scene& scene);
  void planSprites(const Scene& scene);
  void clearBehind();
  void collectScreenItems(const Scene& scene);
  void drawScreenItems();
  void drawImage(const GameObject& object);
  void drawFrame(const Art& art, const PictureShape& shape, const SDL_Rect& dst);
  void drawArt(const Art& art, const SDL_FRect& dst, Uint8 alpha, double clockwise, int flip);
  void drawKept(const ReshapedArt::Turn& kept, int x, int y, Uint8 alpha, bool opaque);
  void copyPieces(SDL_Texture* texture, const std::vector<ArtPiece>& pieces, int x, int y);
  void drawLabel(const GameObject& object);
  void drawDemoAds(const DemoAdService& ads);
  void drawCaption(const std::string& text, int size, float centreX, float centreY);

  SDL_Renderer* renderer_;
  int w_, h_;
  DrawCalls calls_;
  bool software_ = false;
  // For a software renderer: a GPU turns and blends a texture at no cost.
  ReshapedArt reshaped_;
  ArtPieces pieces_;
  AssetTextures textures_;
  ArtShapes shapes_;
  LabelText text_;
  ScreenLayout layout_;
  // Reused every frame.
  std::vector<const GameObject*> sprites_;
  std::vector<Planned> planned_;
  std::vector<SDL_Rect> covers_, gaps_, bandGaps_;
  std::vector<int> edges_;
  std::vector<std::pair<int, int>> spans_;
  std::vector<ScreenItem> items_;
};

}  // namespace vk::sdl
