#include "platform/sdl/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/saturate.h"
#include "platform/scene.h"

namespace vk::sdl {
namespace {

// Asphalt grey: what shows where nothing is drawn.
constexpr SDL_Color kBackground{0x3C, 0x3F, 0x44, 0xFF};
constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

// A position or size in pixels rounded to the nearest whole one; a label
// moved far off the screen stays there rather than wrapping round.
int wholePixels(float v) { return saturatingCast(std::round(v)); }

Uint8 alphaOf(float opacity) {
  return static_cast<Uint8>(std::lround(std::clamp(opacity, 0.0f, 1.0f) * 255.0f));
}

// A sprite drawn within a pixel or so of its raster's size is drawn at exactly
// that size on whole pixels: crisp, and the software renderer then copies
// instead of resampling, which costs several times more.
SDL_FRect snapToArt(const SDL_FRect& dst, const Art& art) {
  constexpr float kSnap = 1.5f;
  if (std::fabs(dst.w - art.w) > kSnap || std::fabs(dst.h - art.h) > kSnap) return dst;
  return {std::round(dst.x + (dst.w - art.w) / 2), std::round(dst.y + (dst.h - art.h) / 2),
          static_cast<float>(art.w), static_cast<float>(art.h)};
}

}  // namespace

bool SceneDrawer::load(const AssetCatalog& assets, const std::string& assetDir, std::string& error) {
  // The font first: pictures may have words drawn into them.
  return text_.open(assetDir + "/fonts/DejaVuSans-Bold.ttf", error) &&
         textures_.load(renderer_, assets, assetDir + "/art", w_, h_, text_, error);
}

void SceneDrawer::draw(const Scene& scene, const DemoAdService* demoAds) {
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
  SDL_RenderClear(renderer_);
  drawSprites(scene);
  drawScreenItems(scene);
  if (demoAds) drawDemoAds(*demoAds);
}

void SceneDrawer::drawSprites(const Scene& scene) {
  sprites_.clear();
  for (const auto& o : scene.objects()) {
    const SpriteRenderer* s = o->sprite();
    if (s && s->enabled && textures_.sprite(s->sprite) && alphaOf(s->opacity) > 0) sprites_.push_back(o.get());
  }
  // Collected in creation order, so the stable sort keeps it for ties.
  std::stable_sort(sprites_.begin(), sprites_.end(), [](const GameObject* a, const GameObject* b) {
    if (a->transform.depth != b->transform.depth) return a->transform.depth < b->transform.depth;
    return a->sprite()->order < b->sprite()->order;
  });

  const Camera& cam = scene.camera;
  const double ppu = cam.height > 0.0f ? h_ / static_cast<double>(cam.height) : 1.0;
  for (const GameObject* o : sprites_) {
    const Transform& t = o->transform;
    const SpriteRenderer& s = *o->sprite();
    const SpriteShape& shape = textures_.shape(s.sprite);
    const Art& art = *textures_.sprite(s.sprite);

    // The sprite's centre, turned with the object (counter-clockwise, y up).
    const double cx = shape.centre.x * t.scaleX;
    const double cy = shape.centre.y * t.scaleY;
    const double a = t.rotation * kDegreesToRadians;
    const double wx = t.x + cx * std::cos(a) - cy * std::sin(a);
    const double wy = t.y + cx * std::sin(a) + cy * std::cos(a);
    const double px = w_ / 2.0 + (wx - cam.centreX) * ppu;
    const double py = h_ / 2.0 - (wy - cam.centreY) * ppu;
    const double sw = shape.size.x * t.scaleX * ppu;
    const double sh = shape.size.y * t.scaleY * ppu;
    const double w = std::fabs(sw), h = std::fabs(sh);

    const double reach = 0.5 * std::hypot(w, h);
    if (px + reach < 0 || px - reach > w_ || py + reach < 0 || py - reach > h_) continue;

    const SDL_FRect dst{static_cast<float>(px - w / 2), static_cast<float>(py - h / 2), static_cast<float>(w),
                        static_cast<float>(h)};
    const int flip = (sw < 0 ? SDL_FLIP_HORIZONTAL : 0) | (sh < 0 ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on a y-down screen: the world's counter-clockwise
    // angle is its negative.
    drawArt(art, snapToArt(dst, art), alphaOf(s.opacity), -static_cast<double>(t.rotation), flip);
  }
}

void SceneDrawer::drawArt(const Art& art, const SDL_FRect& d, Uint8 alpha, double clockwise, int flip) {
  const bool turned = std::fmod(clockwise, 360.0) != 0.0;
  SDL_Texture* texture = art.texture.get();
  SDL_SetTextureAlphaMod(texture, alpha);
  // Opaque art drawn upright at full opacity is a plain copy; turned, its
  // bounding box has corners that must stay clear, so it blends.
  const bool copy = art.opaque && alpha == 255 && !turned;
  SDL_SetTextureBlendMode(texture, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (!turned && flip == 0)
    SDL_RenderCopyF(renderer_, texture, nullptr, &d);
  else
    SDL_RenderCopyExF(renderer_, texture, nullptr, &d, clockwise, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SceneDrawer::drawScreenItems(const Scene& scene) {
  items_.clear();
  for (const auto& o : scene.objects()) {
    const ScreenImage* image = o->image();
    if (image && image->shown && textures_.picture(image->picture)) items_.push_back({o.get(), image->order, false});
    const TextLabel* label = o->label();
    if (label && label->shown && !label->text.empty()) items_.push_back({o.get(), label->order, true});
  }
  std::stable_sort(items_.begin(), items_.end(), [](const ScreenItem& a, const ScreenItem& b) {
    if (a.order != b.order) return a.order < b.order;
    return !a.label && b.label;
  });
  for (const ScreenItem& item : items_) {
    if (item.label)
      drawLabel(*item.object);
    else
      drawImage(*item.object);
  }
}

// An image covers exactly its screen rectangle, where presses reach it. Its
// picture is rasterised for the screen at its reference size, which the scene
// gives the rectangle too, so drawing it is a plain copy.
void SceneDrawer::drawImage(const GameObject& object) {
  const ScreenImage& image = *object.image();
  const PixelRect r = screenRect(image, w_, h_);
  if (r.w <= 0 || r.h <= 0) return;
  drawArt(*textures_.picture(image.picture), SDL_FRect{r.x, h_ - (r.y + r.h), r.w, r.h}, 255, 0.0, 0);
}

void SceneDrawer::drawLabel(const GameObject& object) {
  const TextLabel& label = *object.label();
  const LabelText::Block block = text_.block(renderer_, label);
  if (!block.texture) return;
  // Font sizes follow the screen's height, so on a narrow tall screen a long
  // line can come out wider than the screen: such a block is drawn shrunk to
  // fit, about its pivot, rather than cut off at the edges.
  const float widest = kLabelWidthShare * w_;
  const float fit = block.w > widest ? widest / static_cast<float>(block.w) : 1.0f;
  const float bw = static_cast<float>(block.w) * fit, bh = static_cast<float>(block.h) * fit;
  const float left = label.anchor.x * w_ + label.pixelOffset.x - label.pivot.x * bw;
  const float bottom = label.anchor.y * h_ + label.pixelOffset.y - label.pivot.y * bh;
  // Whole pixels keep the glyphs sharp.
  const SDL_Rect dst{wholePixels(left), wholePixels(h_ - (bottom + bh)), wholePixels(bw), wholePixels(bh)};
  SDL_SetTextureScaleMode(block.texture, fit < 1.0f ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  SDL_RenderCopy(renderer_, block.texture, nullptr, &dst);
}

}  // namespace vk::sdl
