#pragma once

#include <vector>

#include "platform/draw_order.h"
#include "platform/renderer.h"
#include "platform/screen_layout.h"
#include "platform/web/web_art.h"
#include "platform/web/web_text_measure.h"

namespace vk {
class GameObject;
}

namespace vk::web {

// Draws the scene on the page's canvas through the JS layer (Canvas 2D):
// world sprites through the camera, back to front, then screen images and
// labels by their order, where the shared screen layout puts them. The layer
// rasterises a picture the first time it is drawn; a frame that met one not
// yet ready is not presented, and the page holds the game until it is.
class WebRenderer : public Renderer {
 public:
  WebRenderer(const AssetCatalog& assets, const WebArt& art, TextMeasure& text, int width, int height);

  void render(const Scene& scene) override;
  bool screenshot(const Scene& scene, const std::string& pngPath, std::string& error) override;
  const ScreenLayout& layout() const { return layout_; }

 private:
  void drawSprites(const Scene& scene);
  void drawScreenItems(const Scene& scene);
  void drawImage(const GameObject& object);
  void drawFrame(int art, const PictureShape& shape, const PixelRect& r);
  void drawLabel(const GameObject& object);
  void drawDemoAds();
  void caption(const char* text, int size, float centreX, float centreY);

  const WebArt& art_;
  TextMeasure& text_;
  int w_, h_;
  ArtShapes shapes_;
  ScreenLayout layout_;
  std::vector<const GameObject*> sprites_;
  std::vector<ScreenItem> items_;
};

}  // namespace vk::web
