#pragma once

#include <vector>

#include "platform/draw_order.h"
#include "platform/overlay.h"
#include "platform/renderer.h"
#include "platform/screen_layout.h"
#include "platform/web/web_art.h"
#include "platform/web/web_draw_list.h"
#include "platform/web/web_text_measure.h"

namespace vk {
class GameObject;
}

namespace vk::web {

// Draws the scene on the page's canvas through the JS layer (Canvas 2D):
// world sprites through the camera, back to front, then screen images and
// labels by their order, where the shared screen layout puts them; a frame's
// calls cross to the page in one list (DrawList). The layer
// rasterises a picture the first time it is drawn; a frame that met one not
// yet ready is not presented, and the page holds the game until it is.
class WebRenderer : public Renderer, private OverlayPainter {
 public:
  WebRenderer(const AssetCatalog& assets, const WebArt& art, WebTextMeasure& text, int width, int height);

  void render(const Scene& scene) override;
  bool screenshot(const Scene& scene, const std::string& pngPath, std::string& error) override;
  const ScreenLayout& layout() const { return layout_; }
  // Drawn over the scene in every frame; nullptr: nothing. It must outlive that.
  void setOverlay(const Overlay* overlay) { overlay_ = overlay; }

 private:
  void drawSprites(const Scene& scene);
  void drawScreenItems(const Scene& scene);
  void drawImage(const GameObject& object);
  void drawFrame(int art, const PictureShape& shape, const PixelRect& r);
  void drawLabel(const GameObject& object);
  int width() const override { return w_; }
  int height() const override { return h_; }
  void fill(float x, float y, float w, float h, Colour colour) override;
  void line(float x0, float y0, float x1, float y1, Colour colour) override;
  void caption(const std::string& text, int size, float centreX, float centreY) override;
  void caption(const char* text, int size, float centreX, float centreY);

  const WebArt& art_;
  WebTextMeasure& text_;
  int w_, h_;
  ArtShapes shapes_;
  ScreenLayout layout_;
  std::vector<const GameObject*> sprites_;
  std::vector<ScreenItem> items_;
  const Overlay* overlay_ = nullptr;
  DrawList list_;
};

}  // namespace vk::web
