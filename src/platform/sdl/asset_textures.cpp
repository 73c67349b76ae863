#include "platform/sdl/asset_textures.h"

#include <algorithm>
#include <cmath>

#include "platform/saturate.h"
#include "platform/sdl/picture_words.h"
#include "platform/sdl/raster_pool.h"
#include "platform/sdl/svg_raster.h"

namespace vk::sdl {
namespace {

// Sprites are rasterised for the game's camera, 800 world units over the
// screen height (the renderer is made before the scene). A scene with another
// camera still draws right, only less crisply.
constexpr float kCameraHeight = 800.0f;

int pixels(float size, int maxSize) {
  return std::clamp(saturatingCast(std::round(std::fabs(size))), 1, maxSize);
}

// A picture that keeps its shape is drawn at its raster's size, which the
// layout works out too: a raster a pixel off it, where the SVG's own size
// rounds the other way, is brought to it.
bool toSize(SurfacePtr& surface, int w, int h) {
  if (surface->w == w && surface->h == h) return true;
  // The same format as the raster's: its pixels are in ARGB order whatever
  // the format says.
  SurfacePtr sized(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, surface->format->format));
  if (!sized || SDL_SoftStretchLinear(surface.get(), nullptr, sized.get(), nullptr) != 0) return false;
  surface = std::move(sized);
  return true;
}

// The texture of a rasterised picture. Drawing stretches a stretched picture
// to its rectangle, so one whose aspect ratio differs from its slot still
// fills it.
Art makeArt(SDL_Renderer* renderer, const Raster& raster, std::string& error) {
  SDL_Surface* s = raster.surface.get();
  Art art;
  art.texture.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, s->w, s->h));
  if (!art.texture || SDL_UpdateTexture(art.texture.get(), nullptr, s->pixels, s->pitch) != 0) {
    error = raster.path + " cannot be made a texture: " + SDL_GetError();
    return {};
  }
  SDL_SetTextureBlendMode(art.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(art.texture.get(), SDL_ScaleModeLinear);
  art.w = s->w;
  art.h = s->h;
  art.opaque = raster.opaque;
  return art;
}

}  // namespace

bool AssetTextures::load(SDL_Renderer* renderer, const AssetCatalog& assets, const std::string& artDir,
                         int screenW, int screenH, LabelText& text, std::string& error) {
  SDL_RendererInfo info{};
  int maxSize = 8192;
  bool software = true;
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) maxSize = std::min(maxSize, info.max_texture_width);
    if (info.max_texture_height > 0) maxSize = std::min(maxSize, info.max_texture_height);
    software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }

  const float ppu = static_cast<float>(screenH) / kCameraHeight;
  std::vector<RasterJob> jobs;
  for (SpriteId id = 0; id < assets.spriteCount(); ++id) {
    const SpriteSpec& spec = assets.spriteSpec(id);
    // The software renderer would resample a reduced picture every frame, at
    // great cost, so it rasterises every sprite at its drawn size.
    const float scale = spec.rasterScale * (software ? 1.0f : spec.resolution) * ppu;
    jobs.push_back({&spec.svg, pixels(spec.size.x * scale, maxSize), pixels(spec.size.y * scale, maxSize)});
  }
  const ArtShapes shapes(assets);
  for (PictureId id = 0; id < assets.pictureCount(); ++id) {
    const PixelSize size = rasterSize(*shapes.picture(id), screenW, screenH);
    jobs.push_back({&assets.pictureSpec(id).svg, pixels(static_cast<float>(size.w), maxSize),
                    pixels(static_cast<float>(size.h), maxSize)});
  }

  // Each surface is freed as soon as it is a texture.
  const size_t spriteCount = static_cast<size_t>(assets.spriteCount());
  sprites_.clear();
  sprites_.resize(spriteCount);
  pictures_.clear();
  pictures_.resize(static_cast<size_t>(assets.pictureCount()));
  const bool ok = rasteriseAll(jobs, artDir, [&](size_t i, Raster& raster) {
    if (!raster.surface) {
      error = raster.error;
      return false;
    }
    // Words are drawn here, on the calling thread: the font is not the workers'.
    if (i >= spriteCount) {
      const PictureSpec& spec = assets.pictureSpec(static_cast<PictureId>(i - spriteCount));
      if (spec.fit != PictureFit::Stretch && !toSize(raster.surface, jobs[i].w, jobs[i].h)) {
        error = raster.path + " cannot be brought to its size: " + SDL_GetError();
        return false;
      }
      if (!spec.words.empty()) drawPictureWords(raster.surface.get(), spec, jobs[i].w, jobs[i].h, text);
    }
    Art art = makeArt(renderer, raster, error);
    raster.surface.reset();
    if (!art.texture) return false;
    (i < spriteCount ? sprites_[i] : pictures_[i - spriteCount]) = std::move(art);
    return true;
  });
  if (!ok) {
    sprites_.clear();
    pictures_.clear();
    return false;
  }
  return true;
}

}  // namespace vk::sdl
