// The picture cache seen from the screen: what is drawn is the same with or
// without it, cold, warm or damaged; textures idle past their budget are let
// go and come back the same; the first frame's art is remembered for the next
// start; rasterising started before the renderer is kept when it guessed right.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/asset_textures.h"
#include "platform/sdl/raster_pool.h"
#include "platform/sdl/scene_drawer.h"
#include "raster_fixture.h"
#include "support/planted_cache.h"
#include "sdl_fixture.h"

namespace vk::sdl::test {
namespace {

namespace fs = std::filesystem;
using vk::test::folderContents;
using vk::test::readFile;
using vk::test::rastersIn;

ScreenImage& imageObject(Scene& scene, const std::string& name, PictureId picture, PixelRect rect) {
  ScreenImage& image = scene.add(name).addImage();
  image.picture = picture;
  image.anchor = {0.5f, 0.5f};
  image.rect = rect;
  return image;
}

// The files of a folder that differ from those of `before`, or are new or gone.
std::vector<std::string> changedFiles(const std::map<std::string, std::string>& before, const std::string& dir) {
  const auto now = folderContents(dir);
  std::vector<std::string> changed;
  for (const auto& [name, bytes] : before)
    if (!now.count(name) || now.at(name) != bytes) changed.push_back(name);
  for (const auto& [name, bytes] : now)
    if (!before.count(name)) changed.push_back(name + " (new)");
  return changed;
}

size_t differingPixels(const RgbaImage& a, const RgbaImage& b) {
  if (a.width != b.width || a.height != b.height) return static_cast<size_t>(-1);
  size_t n = 0;
  for (size_t i = 0; i < a.rgba.size(); i += 4)
    n += !std::equal(&a.rgba[i], &a.rgba[i] + 4, &b.rgba[i]);
  return n;
}

// Two sprites and four pictures, one of each way to fit, one with words.
struct Gallery {
  Gallery() {
    assets.art("red.svg", squareSvg("#ff0000"));
    assets.art("halves.svg", halvesSvg("#ff0000", "#0000ff"));
    assets.art("wide.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">"
                           "<rect width=\"40\" height=\"20\" fill=\"#00c000\"/>"
                           "<circle cx=\"20\" cy=\"10\" r=\"8\" fill=\"#0000ff\"/></svg>");
    assets.art("plate.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"170\" viewBox=\"0 0 400 170\">"
                            "<rect width=\"400\" height=\"170\" rx=\"30\" fill=\"#1f8a3b\"/></svg>");
    assets.art("blue.svg", squareSvg("#0000ff"));
    const SpriteId car = assets.sprite("Car", "red.svg", {40, 40});
    const SpriteId other = assets.sprite("Other", "blue.svg", {40, 40});
    const SpriteId turned = assets.sprite("Turned", "halves.svg", {30, 30});
    const PictureId banner = assets.picture("Banner", "halves.svg", {400, 100});
    PictureSpec inside{{"wide.svg", {}}, {200, 100}};
    inside.fit = PictureFit::Inside;
    const PictureId wide = assets.catalog.addPicture("Wide", inside);
    PictureSpec cover{{"halves.svg", {}}, {100, 100}};
    cover.fit = PictureFit::Cover;
    const PictureId back = assets.catalog.addPicture("Back", cover);
    PictureWords words;
    words.text = "GO";
    words.box = {50, 40, 300, 90};
    words.fontSize = 60;
    words.colour = {255, 160, 0, 255};  // red and blue apart, so that their order shows
    PictureSpec plate{{"plate.svg", {}}, {400, 170}, {words}};
    const PictureId sign = assets.catalog.addPicture("Sign", plate);

    spriteObject(scene, "Car", car, -60, -200);
    spriteObject(scene, "Other", other, 0, -300);
    spriteObject(scene, "Turned", turned, 60, -200).transform.rotation = 30;
    imageObject(scene, "Banner", banner, {-100, 120, 200, 50});
    imageObject(scene, "Wide", wide, {-100, 20, 200, 80});
    imageObject(scene, "Back", back, {-110, -90, 100, 100});
    imageObject(scene, "Sign", sign, {0, -90, 110, 47});
  }

  RgbaImage shot(const std::string& cacheDir) {
    std::string error;
    auto renderer = createOffscreenRenderer(kW, kH, assets.catalog, assets.dir(), error, cacheDir);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return {};
    return shoot(*renderer, scene, assets.file("shot.png"));
  }

  static constexpr int kW = 240, kH = 400;
  FixtureAssets assets;
  Scene scene;
};

TEST(CachedPictures, TheScreenIsTheSameWithOrWithoutTheCache) {
  Gallery g;
  const RgbaImage reference = g.shot("");
  ASSERT_FALSE(boundsWhere(reference, isRed).empty());
  ASSERT_FALSE(boundsWhere(reference, isBlue).empty());
  ASSERT_FALSE(boundsWhere(reference, [](Rgb c) { return c.r > 235 && c.g > 130 && c.g < 190 && c.b < 40; }).empty())
      << "the sign's words";

  TempDir cacheDir;
  const std::string cache = cacheDir.file("pictures");
  EXPECT_EQ(differingPixels(g.shot(cache), reference), 0u) << "the first start, the cache empty";
  const std::vector<std::string> files = rastersIn(cache);
  EXPECT_EQ(files.size(), g.assets.catalog.spriteCount() + g.assets.catalog.pictureCount()) << "each raster stored";
  const auto filled = folderContents(cache);
  EXPECT_EQ(differingPixels(g.shot(cache), reference), 0u) << "a later start, reading the cache";
  EXPECT_EQ(changedFiles(filled, cache), std::vector<std::string>{});

  struct Damage {
    const char* what;
    std::function<void(const std::string& file)> apply;
  };
  const Damage damages[] = {
      {"a raster cut in half", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) / 2); }},
      {"a raster one byte short", [](const std::string& f) { fs::resize_file(f, fs::file_size(f) - 1); }},
      {"a pixel byte of a raster flipped",
       [](const std::string& f) {
         std::string bytes = readFile(f);
         bytes[bytes.size() - 5] ^= 0x20;
         writeFile(f, bytes);
       }},
      {"a raster gone", [](const std::string& f) { fs::remove(f); }},
      {"the first frame's list garbled", [&](const std::string&) { writeFile(cache + "/first-frame", "zz\n99999\n-3\nx\n"); }},
  };
  for (size_t d = 0; d < std::size(damages); ++d)
    for (size_t k = 0; k < files.size(); ++k) {
      SCOPED_TRACE(testing::Message() << damages[d].what << ": " << fs::path(files[k]).filename());
      damages[d].apply(files[k]);
      EXPECT_EQ(differingPixels(g.shot(cache), reference), 0u);
      EXPECT_EQ(changedFiles(filled, cache), std::vector<std::string>{}) << "the damage made good";
      if (d + 1 == std::size(damages)) break;  // the list is one file
    }
}

// The cache folder is outside input: what stands there may be planted. Links
// at any name the cache writes or reads, FIFOs, a list that never ends, a
// raster's opacity word flipped, two rasters of one size swapped: each start
// draws what a start without the cache draws, never waits, and nothing
// outside the cache folder changes.
TEST(CachedPictures, WhateverStandsInTheCacheFolderChangesNothingDrawnOrOutsideIt) {
  Gallery g;
  const RgbaImage reference = g.shot("");
  for (const vk::test::PlantedInCache& c : vk::test::plantedInCache()) {
    SCOPED_TRACE(c.what);
    TempDir cacheDir, outside;
    const std::string cache = cacheDir.file("pictures");
    ASSERT_EQ(differingPixels(g.shot(cache), reference), 0u);
    writeFile(outside.file("precious"), "the player's own file");
    c.plant(cache, outside.path());
    const auto before = folderContents(outside.path());
    alarm(60);  // a start that waits on a FIFO fails here rather than hanging
    EXPECT_EQ(differingPixels(g.shot(cache), reference), 0u) << "the first start after";
    EXPECT_EQ(differingPixels(g.shot(cache), reference), 0u) << "the start after that";
    alarm(0);
    EXPECT_EQ(folderContents(outside.path()), before);
  }
}

// A SceneDrawer on the software renderer over a surface, as the offscreen
// renderer has, so that its textures can be looked at between frames.
struct Drawer {
  Drawer(const FixtureAssets& assets, int w, int h, const std::string& cacheDir,
         std::unique_ptr<RasterPool> started = nullptr)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)),
        renderer(SDL_CreateSoftwareRenderer(surface.get())),
        drawer(std::make_unique<SceneDrawer>(renderer.get(), w, h)) {
    std::string error;
    loaded = drawer->load(assets.catalog, assets.dir(), RasterCache(cacheDir), error, std::move(started));
    EXPECT_TRUE(loaded) << error;
  }
  ~Drawer() { drawer.reset(); }  // its textures before the renderer

  std::vector<std::uint32_t> frame(const Scene& scene) {
    drawer->draw(scene);
    SDL_RenderFlush(renderer.get());
    return pixelsOf(*surface);
  }
  AssetTextures& textures() { return drawer->textures(); }

  SurfacePtr surface;
  RendererPtr renderer;
  std::unique_ptr<SceneDrawer> drawer;
  bool loaded = false;
};

// Past the budget, art the cache can give back is let go: what a frame does
// not draw, as soon as the frame needs art made (the menu's go before a
// run's are made), else once it has not been drawn for 30 frames. It is
// drawn again the same. Without a cache nothing is let go.
TEST(CachedPictures, ArtNotDrawnIsLetGoPastTheBudgetAndComesBackTheSame) {
  for (const bool cached : {true, false}) {
    SCOPED_TRACE(cached ? "cached" : "no cache");
    FixtureAssets assets;
    assets.art("halves.svg", halvesSvg("#ff0000", "#0000ff"));
    assets.art("red.svg", squareSvg("#ff0000"));
    assets.art("blue.svg", squareSvg("#0000ff"));
    const SpriteId car = assets.sprite("Car", "red.svg", {60, 60});
    const PictureId first = assets.picture("First", "halves.svg", {200, 200});
    const PictureId second = assets.picture("Second", "blue.svg", {100, 100});
    Scene x, y, carOnly;
    spriteObject(x, "Car", car, 0, -200);
    imageObject(x, "First", first, {-50, 0, 100, 100});
    imageObject(y, "Second", second, {-25, -25, 50, 50});
    spriteObject(carOnly, "Car", car, 0, -200);

    TempDir cacheDir;
    Drawer d(assets, 240, 400, cached ? cacheDir.path() : "");
    ASSERT_TRUE(d.loaded);
    d.textures().setBudget(1);
    const std::vector<std::uint32_t> before = d.frame(x);
    const size_t bytesX = d.textures().textureBytes();
    ASSERT_GT(bytesX, 0u);
    if (!cached) {
      // Each raster is made a texture once it is done (on a worker, so
      // perhaps before the first frame, perhaps later), and kept.
      size_t held = bytesX;
      for (int i = 0; i < 40; ++i) {
        d.frame(i < 20 ? y : carOnly);
        EXPECT_GE(d.textures().textureBytes(), held) << "nothing to read it back from: kept, frame " << i;
        held = d.textures().textureBytes();
      }
      EXPECT_EQ(d.frame(x), before);
      EXPECT_EQ(d.textures().textureBytes(), held) << "nothing to read it back from: kept";
      continue;
    }
    d.frame(y);
    const size_t bytesY = d.textures().textureBytes();
    ASSERT_GT(bytesY, 0u);
    for (int i = 0; i < 40; ++i) d.frame(y);
    EXPECT_EQ(d.textures().textureBytes(), bytesY) << "x's let go before y's were made";
    EXPECT_EQ(d.frame(x), before);
    EXPECT_EQ(d.textures().textureBytes(), bytesX) << "y's let go before x's came back";

    // Nothing new to make: the picture left out stays for 30 frames.
    for (int i = 0; i < 29; ++i) d.frame(carOnly);
    EXPECT_EQ(d.textures().textureBytes(), bytesX);
    for (int i = 0; i < 3; ++i) d.frame(carOnly);
    EXPECT_GT(d.textures().textureBytes(), 0u);
    EXPECT_LT(d.textures().textureBytes(), bytesX) << "the picture idle past 30 frames";
    EXPECT_EQ(d.frame(x), before);
    EXPECT_EQ(d.textures().failure(), "");
  }
}

// What is in the cache folder's list of the first frame: its fingerprint,
// then the indices of the art drawn (sprites, then pictures).
struct FirstFrame {
  std::string fingerprint;
  std::set<size_t> drawn;
};
FirstFrame firstFrameOf(const std::string& cacheDir) {
  FirstFrame f;
  std::istringstream in(readFile(cacheDir + "/first-frame"));
  in >> f.fingerprint;
  for (size_t i; in >> i;) f.drawn.insert(i);
  return f;
}

RendererFacts softwareFacts() {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
  RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  return RendererFacts::of(renderer.get());
}

// The software renderer blends pictures in its screen's ARGB order fastest, so
// its rasters stay in that order (GL renderers take RGBA bytes instead).
TEST(CachedPictures, TheSoftwareRenderersPicturesAreInItsScreensOrder) {
  const RendererFacts facts = softwareFacts();
  EXPECT_TRUE(facts.software);
  EXPECT_EQ(facts.textureFormat, Uint32{SDL_PIXELFORMAT_ARGB8888});
  test::FixtureAssets assets;
  assets.art("p.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>");
  assets.picture("P", "p.svg", {100, 100});
  for (const RasterJob& job : planRasters(assets.catalog, 480, 800, facts))
    EXPECT_EQ(job.format, Uint32{SDL_PIXELFORMAT_ARGB8888});
  RendererFacts gl = facts;
  gl.software = false;
  gl.textureFormat = SDL_PIXELFORMAT_ABGR8888;
  for (const RasterJob& job : planRasters(assets.catalog, 480, 800, gl))
    EXPECT_EQ(job.format, Uint32{SDL_PIXELFORMAT_ABGR8888});
}

// The indices a pool hands over unasked once everything is finished: what it
// was told to read first.
std::set<size_t> heldOnceFinished(RasterPool& pool, const std::set<size_t>& expected) {
  std::set<size_t> handed;
  const auto takeHeld = [&] { pool.takeFinished([&](size_t i, Raster&) { handed.insert(i); }); };
  EXPECT_TRUE(eventually([&] {
    takeHeld();
    return pool.allFinished() && std::includes(handed.begin(), handed.end(), expected.begin(), expected.end());
  }));
  takeHeld();
  return handed;
}

TEST(CachedPictures, TheNextStartReadsWhatTheFirstFrameDrewFirst) {
  FixtureAssets assets;
  assets.art("red.svg", squareSvg("#ff0000"));
  assets.art("halves.svg", halvesSvg("#ff0000", "#0000ff"));
  assets.art("blue.svg", squareSvg("#0000ff"));
  const SpriteId red = assets.sprite("Red", "red.svg", {40, 40});
  const SpriteId halves = assets.sprite("Halves", "halves.svg", {40, 40});
  const SpriteId blue = assets.sprite("Blue", "blue.svg", {40, 40});
  const PictureId banner = assets.picture("Banner", "halves.svg", {200, 100});
  assets.picture("Unused", "red.svg", {100, 100});
  Scene first;
  spriteObject(first, "Halves", halves, 0, 0);
  spriteObject(first, "Away", blue, 5000, 0);  // off the screen: not drawn
  imageObject(first, "Banner", banner, {-50, 50, 100, 50});
  Scene later;  // some of the first frame's art again, and more
  spriteObject(later, "Red", red, 0, 0);
  spriteObject(later, "Halves", halves, 100, 0);
  const std::set<size_t> drawn = {static_cast<size_t>(halves), assets.catalog.spriteCount() + size_t{0}};

  TempDir cacheDir;
  const std::string cache = cacheDir.path();
  {
    std::string error;
    auto renderer = createOffscreenRenderer(240, 400, assets.catalog, assets.dir(), error, cache);
    ASSERT_TRUE(renderer) << error;
    shoot(*renderer, first, assets.file("shot.png"));
    ASSERT_EQ(firstFrameOf(cache).drawn, drawn);
    shoot(*renderer, later, assets.file("shot.png"));
    ASSERT_EQ(firstFrameOf(cache).drawn, drawn) << "only the first frame's";
  }
  const FirstFrame remembered = firstFrameOf(cache);
  ASSERT_FALSE(remembered.fingerprint.empty());

  const std::string artDir = assets.dir() + "/art";
  {
    auto pool = startRasterising(assets.catalog, artDir, 240, 400, softwareFacts(), RasterCache(cache));
    ASSERT_TRUE(pool);
    EXPECT_EQ(heldOnceFinished(*pool, drawn), drawn) << "the same screen: its list read first and held";
  }
  {
    // Another screen has other rasters: the list is not theirs.
    auto pool = startRasterising(assets.catalog, artDir, 300, 500, softwareFacts(), RasterCache(cache));
    ASSERT_TRUE(pool);
    EXPECT_EQ(heldOnceFinished(*pool, {}), std::set<size_t>{});
    for (size_t i = 0; i < pool->size(); ++i) EXPECT_TRUE(pool->take(i).surface) << "job " << i;
  }
  EXPECT_FALSE(startRasterising(assets.catalog, artDir, 0, 500, softwareFacts(), RasterCache(cache)));
  {
    std::string error;
    auto renderer = createOffscreenRenderer(300, 500, assets.catalog, assets.dir(), error, cache);
    ASSERT_TRUE(renderer) << error;
    shoot(*renderer, first, assets.file("shot.png"));
  }
  const FirstFrame other = firstFrameOf(cache);
  EXPECT_NE(other.fingerprint, remembered.fingerprint);
  EXPECT_EQ(other.drawn, drawn);
}

// Rasterising started before the renderer, here from another art folder of
// the same names in blue, is drawn when it planned this screen's rasters.
TEST(CachedPictures, RasterisingStartedForTheSameScreenIsKept) {
  struct Case {
    const char* what;
    int startedW, startedH;
    bool kept;
  };
  const Case cases[] = {{"the same screen", 240, 400, true}, {"another screen", 300, 500, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FixtureAssets assets;
    assets.art("car.svg", squareSvg("#ff0000"));
    TempDir otherArt;
    writeFile(otherArt.file("car.svg"), squareSvg("#0000ff"));
    const SpriteId car = assets.sprite("Car", "car.svg", {100, 100});
    Scene scene;
    spriteObject(scene, "Car", car, 0, 0);
    Drawer d(assets, 240, 400, "",
             startRasterising(assets.catalog, otherArt.path(), c.startedW, c.startedH, softwareFacts(), RasterCache()));
    ASSERT_TRUE(d.loaded);
    d.frame(scene);
    const Argb middle = argbAt(*d.surface, 120, 200);
    EXPECT_TRUE(c.kept ? sameColour(middle, 0, 0, 255) : sameColour(middle, 255, 0, 0))
        << middle.r << "/" << middle.g << "/" << middle.b;
  }
}

}  // namespace
}  // namespace vk::sdl::test
