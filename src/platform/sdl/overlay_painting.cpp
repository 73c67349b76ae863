// What the scene drawer offers an overlay drawn over the scene.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/overlay.h"
#include "platform/sdl/scene_drawer.h"

namespace vk::sdl {

// Lets an overlay paint through the scene drawer. drawOverlay makes a Painter for the length of
// one draw call; fills and lines go to the drawer's calls_ with the colour converted, and captions
// go through drawCaption, which turns text into a texture and centres it on the given point. The
// Painter holds only a reference, so it must not outlive its drawer.
class SceneDrawer::Painter : public OverlayPainter {
 public:
  explicit Painter(SceneDrawer& drawer) : d_(drawer) {}
  int width() const override { return d_.w_; }
  int height() const override { return d_.h_; }
  void fill(float x, float y, float w, float h, Colour c) override { d_.calls_.fill({x, y, w, h}, sdlColour(c)); }
  void line(float x0, float y0, float x1, float y1, Colour c) override {
    d_.calls_.line(x0, y0, x1, y1, sdlColour(c));
  }
  void caption(const std::string& text, int size, float centreX, float centreY) override {
    d_.drawCaption(text, size, centreX, centreY);
  }

 private:
  static SDL_Color sdlColour(Colour c) { return {c.r, c.g, c.b, c.a}; }
  SceneDrawer& d_;
};

void SceneDrawer::drawCaption(const std::string& text, int size, float centreX, float centreY) {
  TextLabel label;
  label.text = text;
  label.fontSize = std::max(8, size);
  label.outline = 2;
  const LabelText::Block block = text_.block(renderer_, label);
  if (!block.texture) return;
  // Only captions wider than 92% of the width shrink, keeping their shape: with w_ 1000, a 1150 x
  // 50 block gets fit 0.8 and is drawn 920 x 40.
  const float fit = block.w > 0.92f * w_ ? 0.92f * w_ / static_cast<float>(block.w) : 1.0f;
  const float bw = block.w * fit, bh = block.h * fit;
  const SDL_Rect dst{static_cast<int>(std::lround(centreX - bw / 2)), static_cast<int>(std::lround(centreY - bh / 2)),
                     static_cast<int>(std::lround(bw)), static_cast<int>(std::lround(bh))};
  calls_.copy(block.texture, nullptr, dst);
}

void SceneDrawer::drawOverlay(const Overlay& overlay) {
  Painter painter(*this);
  overlay.draw(painter);
}

}  // namespace vk::sdl
