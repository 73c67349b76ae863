#pragma once

#include <string>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/sdl/asset_textures.h"
#include "platform/sdl/label_text.h"
#include "platform/sdl/sdl_handles.h"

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
class SceneDrawer {
 public:
  // The most of the screen's width a label may take; wider ones are shrunk.
  static constexpr float kLabelWidthShare = 0.96f;

  SceneDrawer(SDL_Renderer* renderer, int width, int height) : renderer_(renderer), w_(width), h_(height) {}

  // Rasterises the catalog's art and opens the font; false, with `error`
  // naming the file, when one is missing or broken.
  bool load(const AssetCatalog& assets, const std::string& assetDir, std::string& error);

  // `demoAds`, when given, is drawn over the scene.
  void draw(const Scene& scene, const DemoAdService* demoAds = nullptr);

  int width() const { return w_; }
  int height() const { return h_; }

 private:
  struct ScreenItem {
    const GameObject* object;
    int order;
    bool label;
  };

  void drawSprites(const Scene& scene);
  void drawScreenItems(const Scene& scene);
  void drawImage(const GameObject& object);
  void drawArt(const Art& art, const SDL_FRect& dst, Uint8 alpha, double clockwise, int flip);
  void drawLabel(const GameObject& object);
  void drawDemoAds(const DemoAdService& ads);
  void drawCaption(const std::string& text, int size, float centreX, float centreY);

  SDL_Renderer* renderer_;
  int w_, h_;
  AssetTextures textures_;
  LabelText text_;
  std::vector<const GameObject*> sprites_;  // reused every frame
  std::vector<ScreenItem> items_;
};

}  // namespace vk::sdl
