#include "platform/sdl/asset_textures.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <sstream>
#include <utility>

#include "platform/regular_file.h"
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

// The texture of a rasterised picture. Drawing stretches a stretched picture
// to its rectangle, so one whose aspect ratio differs from its slot still
// fills it.
Art makeArt(SDL_Renderer* renderer, const Raster& raster, std::string& error) {
  SDL_Surface* s = raster.surface.get();
  Art art;
  art.texture.reset(SDL_CreateTexture(renderer, raster.format, SDL_TEXTUREACCESS_STATIC, s->w, s->h));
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

// Textures not drawn for this many frames may be let go.
constexpr std::uint64_t kIdleFrames = 30;

std::string firstFrameFile(const RasterCache& cache) { return cache.dir() + "/first-frame"; }

// What the list of the first frame's art is good for: these very jobs.
std::string fingerprintOf(const std::vector<RasterJob>& jobs) {
  std::ostringstream all;
  for (const RasterJob& j : jobs) all << j.recipe->file << ' ' << j.w << ' ' << j.h << ' ' << j.exact << '\n';
  return RasterCache::keyOf(all.str(), 0, 0, false);
}

// The list of the first frame is a fingerprint and an index a line, a few
// kilobytes at most: a larger file is not one the game wrote.
constexpr std::uint64_t kMaxFirstFrameBytes = 1u << 20;

// The art the first frame drew at the last start, when it was these jobs.
// Only a regular file is read, never through a link and within the bound.
std::vector<size_t> readFirstFrame(const RasterCache& cache, const std::vector<RasterJob>& jobs) {
  std::vector<size_t> out;
  if (!cache.enabled()) return out;
  std::string text, error;
  if (!readRegularFile(firstFrameFile(cache), kMaxFirstFrameBytes, text, error, Links::Refuse)) return out;
  std::istringstream in(text);
  std::string fingerprint;
  if (!(in >> fingerprint) || fingerprint != fingerprintOf(jobs)) return out;
  size_t i;
  while (in >> i)
    if (i < jobs.size()) out.push_back(i);
  return out;
}

void writeFirstFrame(const RasterCache& cache, const std::vector<RasterJob>& jobs, const std::vector<size_t>& drawn) {
  std::error_code ec;
  std::filesystem::create_directories(cache.dir(), ec);
  std::ostringstream out;
  out << fingerprintOf(jobs) << '\n';
  for (size_t i : drawn) out << i << '\n';
  const std::string text = out.str();
  replaceFile(firstFrameFile(cache), ".partial", [&](int fd) { return writeAll(fd, text.data(), text.size()); });
}

}  // namespace

RendererFacts RendererFacts::of(SDL_Renderer* renderer) {
  RendererFacts facts;
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    if (info.max_texture_width > 0) facts.maxTextureSize = std::min(facts.maxTextureSize, info.max_texture_width);
    if (info.max_texture_height > 0) facts.maxTextureSize = std::min(facts.maxTextureSize, info.max_texture_height);
    facts.software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    const Uint32* formats = info.texture_formats;
    if (!facts.software &&
        std::find(formats, formats + info.num_texture_formats, SDL_PIXELFORMAT_ABGR8888) != formats + info.num_texture_formats)
      facts.textureFormat = SDL_PIXELFORMAT_ABGR8888;
  }
  return facts;
}

std::vector<RasterJob> planRasters(const AssetCatalog& assets, int screenW, int screenH, const RendererFacts& facts) {
  const int maxSize = facts.maxTextureSize;
  const float ppu = static_cast<float>(screenH) / kCameraHeight;
  std::vector<RasterJob> jobs;
  for (SpriteId id = 0; id < assets.spriteCount(); ++id) {
    const SpriteSpec& spec = assets.spriteSpec(id);
    // The software renderer would resample a reduced picture every frame, at
    // great cost, so it rasterises every sprite at its drawn size.
    const float scale = spec.rasterScale * (facts.software ? 1.0f : spec.resolution) * ppu;
    jobs.push_back({&spec.svg, pixels(spec.size.x * scale, maxSize), pixels(spec.size.y * scale, maxSize), false,
                    facts.textureFormat});
  }
  const ArtShapes shapes(assets);
  for (PictureId id = 0; id < assets.pictureCount(); ++id) {
    const PictureSpec& spec = assets.pictureSpec(id);
    const PixelSize size = rasterSize(*shapes.picture(id), screenW, screenH);
    // A picture that keeps its shape is drawn at its raster's size, which the
    // layout works out too, or stretched from a fraction of it.
    const float scale = facts.software ? 1.0f : std::clamp(spec.resolution, 0.05f, 1.0f);
    jobs.push_back({&spec.svg, pixels(static_cast<float>(size.w) * scale, maxSize),
                    pixels(static_cast<float>(size.h) * scale, maxSize), spec.fit != PictureFit::Stretch,
                    facts.textureFormat});
  }
  return jobs;
}

std::unique_ptr<RasterPool> startRasterising(const AssetCatalog& assets, const std::string& artDir, int screenW,
                                             int screenH, const RendererFacts& facts, RasterCache cache,
                                             size_t workers) {
  if (screenW <= 0 || screenH <= 0) return nullptr;
  std::vector<RasterJob> jobs = planRasters(assets, screenW, screenH, facts);
  // What the last start's first frame drew comes first, then the pictures:
  // the menu, where every start begins, is made of them.
  const std::vector<size_t> first = readFirstFrame(cache, jobs);
  std::vector<bool> placed(jobs.size(), false);
  std::vector<size_t> order;
  for (size_t i : first)
    if (!placed[i]) order.push_back(i), placed[i] = true;
  const size_t spriteCount = static_cast<size_t>(assets.spriteCount());
  for (size_t i = spriteCount; i < jobs.size(); ++i)
    if (!placed[i]) order.push_back(i);
  for (size_t i = 0; i < spriteCount; ++i)
    if (!placed[i]) order.push_back(i);
  auto pool = std::make_unique<RasterPool>(std::move(jobs), std::move(order), artDir, std::move(cache), workers);
  // Read into memory at once: the first frame takes them.
  for (size_t i : first) pool->hurry(i);
  return pool;
}

bool AssetTextures::load(SDL_Renderer* renderer, const AssetCatalog& assets, const std::string& artDir,
                         int screenW, int screenH, LabelText& text, RasterCache cache, std::string& error,
                         std::unique_ptr<RasterPool> started) {
  if (screenW <= 0 || screenH <= 0) {
    error = "the screen size must be positive";
    return false;
  }
  const std::vector<RasterJob> jobs = planRasters(assets, screenW, screenH, RendererFacts::of(renderer));
  const auto same = [](const RasterJob& a, const RasterJob& b) {
    return a.recipe == b.recipe && a.w == b.w && a.h == b.h && a.exact == b.exact && a.format == b.format;
  };
  // Work started before the renderer existed is kept when it guessed right.
  if (started && (started->size() != jobs.size() || !std::equal(jobs.begin(), jobs.end(), started->jobs().begin(), same)))
    started.reset();
  renderer_ = renderer;
  assets_ = &assets;
  text_ = &text;
  cache_ = cache;
  spriteCount_ = static_cast<size_t>(assets.spriteCount());
  arts_.clear();
  arts_.resize(jobs.size());
  lastDrawn_.assign(jobs.size(), 0);
  broken_.assign(jobs.size(), false);
  textureBytes_ = 0;
  frame_ = 1;
  failure_.clear();
  pool_ = started ? std::move(started)
                  : startRasterising(assets, artDir, screenW, screenH, RendererFacts::of(renderer), std::move(cache),
                                     workers_);
  return true;
}

bool AssetTextures::make(size_t i, Raster& raster) {
  if (!raster.surface) {
    if (!raster.error.empty() && failure_.empty()) failure_ = raster.error;
    broken_[i] = true;
    return false;
  }
  const RasterJob& job = pool_->job(i);
  // Words are drawn here, on the drawing thread: the font is not the workers'.
  if (i >= spriteCount_) {
    const PictureSpec& spec = assets_->pictureSpec(static_cast<PictureId>(i - spriteCount_));
    if (!spec.words.empty()) drawPictureWords(raster.surface.get(), raster.format, spec, job.w, job.h, *text_);
  }
  std::string error;
  Art art = makeArt(renderer_, raster, error);
  raster.surface.reset();
  if (!art.texture) {
    if (failure_.empty()) failure_ = error;
    broken_[i] = true;
    return false;
  }
  textureBytes_ += static_cast<size_t>(art.w) * static_cast<size_t>(art.h) * 4u;
  arts_[i] = std::move(art);
  return true;
}

const Art* AssetTextures::get(size_t i) {
  lastDrawn_[i] = frame_;
  if (arts_[i].texture) return &arts_[i];
  if (broken_[i] || !pool_) return nullptr;
  Raster raster = pool_->take(i);
  return make(i, raster) ? &arts_[i] : nullptr;
}

void AssetTextures::wanted(size_t i) {
  if (arts_[i].texture || !pool_) {
    lastDrawn_[i] = frame_;
    return;
  }
  if (lastDrawn_[i] != frame_ && !broken_[i]) neededBytes_ += bytesOf(i);
  lastDrawn_[i] = frame_;
  pool_->hurry(i);
}

void AssetTextures::hurrySprite(SpriteId id) {
  if (hasSprite(id)) wanted(static_cast<size_t>(id));
}

void AssetTextures::hurryPicture(PictureId id) {
  if (hasPicture(id)) wanted(spriteCount_ + static_cast<size_t>(id));
}

size_t AssetTextures::bytesOf(size_t i) const {
  if (arts_[i].texture) return static_cast<size_t>(arts_[i].w) * static_cast<size_t>(arts_[i].h) * 4u;
  const RasterJob& job = pool_->job(i);
  return static_cast<size_t>(job.w) * static_cast<size_t>(job.h) * 4u;
}

void AssetTextures::makeRoom() {
  const size_t room = neededBytes_;
  neededBytes_ = 0;
  if (room > 0) letGo(frame_, room);
}

void AssetTextures::letGo(std::uint64_t before, size_t room) {
  if (budget_ == 0 || !pool_ || textureBytes_ + room <= budget_) return;
  std::vector<size_t> idle;
  for (size_t i = 0; i < arts_.size(); ++i)
    if (arts_[i].texture && lastDrawn_[i] < before && pool_->stored(i)) idle.push_back(i);
  std::sort(idle.begin(), idle.end(), [&](size_t a, size_t b) { return lastDrawn_[a] < lastDrawn_[b]; });
  for (size_t i : idle) {
    if (textureBytes_ + room <= budget_) break;
    textureBytes_ -= bytesOf(i);
    arts_[i] = Art{};
    pool_->giveUp(i);
  }
}

const Art* AssetTextures::sprite(SpriteId id) { return hasSprite(id) ? get(static_cast<size_t>(id)) : nullptr; }

const Art* AssetTextures::picture(PictureId id) {
  return hasPicture(id) ? get(spriteCount_ + static_cast<size_t>(id)) : nullptr;
}

void AssetTextures::endFrame() {
  if (!pool_) return;
  // Without a cache a raster is only ever made once: keep it as a texture.
  // With one, only what was asked for is held, and made now.
  pool_->takeFinished([&](size_t i, Raster& raster) { make(i, raster); });
  if (frame_ == 1 && cache_.enabled()) {
    std::vector<size_t> drawn;
    for (size_t i = 0; i < arts_.size(); ++i)
      if (lastDrawn_[i] == 1) drawn.push_back(i);
    if (drawn != readFirstFrame(cache_, pool_->jobs())) writeFirstFrame(cache_, pool_->jobs(), drawn);
  }
  if (frame_ > kIdleFrames) letGo(frame_ - kIdleFrames, 0);
  ++frame_;
}

bool AssetTextures::finish(std::string& error) {
  for (size_t i = 0; pool_ && i < arts_.size(); ++i) {
    if (arts_[i].texture || broken_[i]) continue;
    Raster raster = pool_->take(i);
    make(i, raster);
  }
  if (!failure_.empty()) {
    error = failure_;
    return false;
  }
  return true;
}

}  // namespace vk::sdl
