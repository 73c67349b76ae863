#include "platform/sdl/scene_drawer.h"

#include <algorithm>
#include <cmath>

#include "platform/saturate.h"
#include "platform/scene.h"

namespace vk::sdl {
namespace {

// Asphalt grey: what shows where nothing is drawn.
constexpr SDL_Color kBackground{0x3C, 0x3F, 0x44, 0xFF};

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

// A rectangle of the layout (y up) as SDL's whole pixels (y down).
SDL_Rect sdlRect(const PixelRect& r, int screenH) {
  return {static_cast<int>(std::lround(r.x)), static_cast<int>(std::lround(screenH - (r.y + r.h))),
          static_cast<int>(std::lround(r.w)), static_cast<int>(std::lround(r.h))};
}

}  // namespace

bool SceneDrawer::load(const AssetCatalog& assets, const std::string& assetDir, RasterCache cache,
                       std::string& error, std::unique_ptr<RasterPool> started) {
  software_.clear();
  shapes_ = ArtShapes(assets);
  // The font first: pictures may have words drawn into them.
  return text_.open(fontFile(assetDir), error) &&
         textures_.load(renderer_, assets, assetDir + "/art", w_, h_, text_, std::move(cache), error,
                        std::move(started));
}

void SceneDrawer::draw(const Scene& scene, const Overlay* overlay) {
  SDL_SetRenderTarget(renderer_, nullptr);
  text_.nextFrame();
  layout_.update(scene, shapes_, text_, w_, h_);
  // All that the frame draws is known before any of it is made a texture, so
  // that what it no longer draws (the menu's pictures, once a run starts) can
  // be let go first.
  collectSprites(scene);
  collectScreenItems(scene);
  textures_.makeRoom();
  planSprites(scene);
  software_.clearBehind(planned_, kBackground);
  for (const PlannedSprite& p : planned_) drawArt(*p.art, p.dst, p.alpha, p.clockwise, p.flip);
  drawScreenItems();
  if (overlay) drawOverlay(*overlay);
  textures_.endFrame();
  software_.endFrame();
}

// The sprites shown, back to front.
void SceneDrawer::collectSprites(const Scene& scene) {
  sprites_.clear();
  for (const auto& o : scene.objects()) {
    const SpriteRenderer* s = o->sprite();
    if (!s || !s->enabled || !textures_.hasSprite(s->sprite) || alphaOf(s->opacity) == 0) continue;
    if (!mayShow(spriteRect(o->transform, *shapes_.sprite(s->sprite), scene.camera, w_, h_), w_, h_)) continue;
    sprites_.push_back(o.get());
    // Whatever is still to be rasterised goes before the art not on the screen.
    textures_.hurrySprite(s->sprite);
  }
  sortSprites(sprites_);
}

// Where each sprite shown is drawn, with its texture.
void SceneDrawer::planSprites(const Scene& scene) {
  planned_.clear();
  for (const GameObject* o : sprites_) {
    const Transform& t = o->transform;
    const SpriteRenderer& s = *o->sprite();
    const SpriteShape* shape = shapes_.sprite(s.sprite);
    const Art* art = textures_.sprite(s.sprite);
    if (!art) continue;
    const PixelRect r = spriteRect(t, *shape, scene.camera, w_, h_);
    const SDL_FRect dst{r.x, static_cast<float>(h_ - (r.y + r.h)), r.w, r.h};
    const int flip = (shape->size.x * t.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) |
                     (shape->size.y * t.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
    // SDL turns clockwise on a y-down screen: the world's counter-clockwise
    // angle is its negative.
    planned_.push_back({art, snapToArt(dst, *art), alphaOf(s.opacity), -static_cast<double>(t.rotation), flip});
  }
}

void SceneDrawer::drawArt(const Art& art, const SDL_FRect& d, Uint8 alpha, double clockwise, int flip) {
  const bool turned = std::fmod(clockwise, 360.0) != 0.0;
  SDL_Texture* texture = art.texture.get();
  // The whole-pixel corner the renderer draws a copy at.
  const int x = saturatingCast(d.x), y = saturatingCast(d.y);
  if (turned || flip != 0) {
    // Turned or mirrored, the renderer would turn the whole texture in every
    // frame; the turn it made is kept and copied, blended, to the same pixels.
    const SDL_RendererFlip f = static_cast<SDL_RendererFlip>(flip);
    if (software_.drawTurned(art, d, x, y, alpha, clockwise, f)) return;
    // Turned, its bounding box has corners that must stay clear, so it blends.
    SDL_SetTextureAlphaMod(texture, alpha);
    SDL_SetTextureBlendMode(texture, art.opaque && alpha == 255 && !turned ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    calls_.copyEx(texture, d, clockwise, f);
    return;
  }
  // Resized, the renderer would resample the texture in every frame.
  if (software_.drawResized(art, d, x, y, alpha)) return;
  SDL_SetTextureAlphaMod(texture, alpha);
  // A large picture with transparency drawn at full opacity at its raster's
  // size on whole pixels is copied piece by piece (art_pieces.h).
  if (alpha == 255 && !art.opaque && d.w == art.w && d.h == art.h && d.x == x && d.y == y &&
      software_.drawInPieces(texture, art.w, art.h, x, y))
    return;
  // Opaque art drawn upright at full opacity is a plain copy.
  SDL_SetTextureBlendMode(texture, art.opaque && alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  calls_.copy(texture, d);
}

void SceneDrawer::collectScreenItems(const Scene& scene) {
  items_.clear();
  for (const auto& o : scene.objects()) {
    const ScreenImage* image = o->image();
    if (image && layout_.image(*o).drawn && textures_.hasPicture(image->picture)) {
      items_.push_back({o.get(), image->order, false});
      textures_.hurryPicture(image->picture);
    }
    const TextLabel* label = o->label();
    if (label && layout_.label(*o).drawn) items_.push_back({o.get(), label->order, true});
  }
  sortScreenItems(items_);
}

void SceneDrawer::drawScreenItems() {
  for (const ScreenItem& item : items_) {
    if (item.label)
      drawLabel(*item.object);
    else
      drawImage(*item.object);
  }
}

// A picture is drawn where the layout puts it: a picture rasterised for its
// rectangle at its drawn size is a plain copy. A covering picture shows the
// part of it that lies on its rectangle; a frame is drawn in nine pieces.
void SceneDrawer::drawImage(const GameObject& object) {
  const ScreenImage& image = *object.image();
  const Art* drawn = textures_.picture(image.picture);
  if (!drawn) return;
  const Art& art = *drawn;
  const PictureShape& shape = *shapes_.picture(image.picture);
  const PixelRect r = layout_.image(object).rect;
  if (r.w <= 0 || r.h <= 0 || art.w <= 0 || art.h <= 0) return;
  SDL_Texture* texture = art.texture.get();
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_SetTextureBlendMode(texture, art.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (shape.fit == PictureFit::Frame) {
    drawFrame(art, shape, sdlRect(r, h_));
    return;
  }
  if (shape.fit != PictureFit::Cover) {
    const SDL_Rect dst = sdlRect(r, h_);
    if (!art.opaque && dst.w == art.w && dst.h == art.h && software_.drawInPieces(texture, art.w, art.h, dst.x, dst.y))
      return;
    calls_.copy(texture, nullptr, dst);
    return;
  }
  const PixelRect slot = screenRect(image, w_, h_);
  const float left = std::max(r.x, slot.x), right = std::min(r.x + r.w, slot.x + slot.w);
  const float bottom = std::max(r.y, slot.y), top = std::min(r.y + r.h, slot.y + slot.h);
  if (right <= left || top <= bottom) return;
  const float kx = art.w / r.w, ky = art.h / r.h;
  const SDL_Rect src{static_cast<int>(std::lround((left - r.x) * kx)), static_cast<int>(std::lround((r.y + r.h - top) * ky)),
                     static_cast<int>(std::lround((right - left) * kx)), static_cast<int>(std::lround((top - bottom) * ky))};
  const SDL_Rect dst = sdlRect({left, bottom, right - left, top - bottom}, h_);
  calls_.copy(texture, &src, dst);
}

// The corners keep the raster's size (less where the rectangle is too small
// for them), the edges stretch along their length, the middle both ways.
void SceneDrawer::drawFrame(const Art& art, const PictureShape& shape, const SDL_Rect& dst) {
  const int l = static_cast<int>(std::lround(shape.frame.left * art.w));
  const int r = static_cast<int>(std::lround(shape.frame.right * art.w));
  const int t = static_cast<int>(std::lround(shape.frame.top * art.h));
  const int b = static_cast<int>(std::lround(shape.frame.bottom * art.h));
  const float fit = std::min({1.0f, l + r > 0 ? dst.w / static_cast<float>(l + r) : 1.0f,
                              t + b > 0 ? dst.h / static_cast<float>(t + b) : 1.0f});
  const int dl = static_cast<int>(l * fit), dr = static_cast<int>(r * fit);
  const int dt = static_cast<int>(t * fit), db = static_cast<int>(b * fit);
  const int srcX[4] = {0, l, art.w - r, art.w}, srcY[4] = {0, t, art.h - b, art.h};
  const int dstX[4] = {dst.x, dst.x + dl, dst.x + dst.w - dr, dst.x + dst.w};
  const int dstY[4] = {dst.y, dst.y + dt, dst.y + dst.h - db, dst.y + dst.h};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const SDL_Rect from{srcX[col], srcY[row], srcX[col + 1] - srcX[col], srcY[row + 1] - srcY[row]};
      const SDL_Rect to{dstX[col], dstY[row], dstX[col + 1] - dstX[col], dstY[row + 1] - dstY[row]};
      if (from.w > 0 && from.h > 0 && to.w > 0 && to.h > 0) calls_.copy(art.texture.get(), &from, to);
    }
  }
}

// A label's ink is drawn where the layout puts it: at its font size a plain
// copy on whole pixels, shrunk where it would overhang its plate or the screen.
void SceneDrawer::drawLabel(const GameObject& object) {
  const TextLabel& label = *object.label();
  const LabelPlacement& placed = layout_.label(object);
  const LabelText::Block block = text_.block(renderer_, label);
  if (!block.texture) return;
  const SDL_Rect src{placed.source.x, placed.source.y, placed.source.w, placed.source.h};
  const SDL_Rect dst = sdlRect(placed.rect, h_);
  const bool shrunk = dst.w != src.w || dst.h != src.h;
  SDL_SetTextureScaleMode(block.texture, shrunk ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  calls_.copy(block.texture, &src, dst);
}

}  // namespace vk::sdl
