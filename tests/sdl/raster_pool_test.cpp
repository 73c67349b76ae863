// Rasterising on worker threads: each job's raster reaches its own slot
// whatever the order of asking and the number of workers, a second start
// reads the cache instead of rasterising, a raster given up comes back the
// same, a held pool starts only what is asked for, and a pool dropped with
// work queued ends.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/pictures/raster_pool.h"
#include "platform/svg_recipe.h"
#include "raster_fixture.h"
#include "sdl_fixture.h"

namespace vk::sdl::test {
namespace {

namespace fs = std::filesystem;
using vk::test::folderContents;

struct Colour {
  const char* svg;
  int r, g, b;
};
const Colour kColours[] = {{"#ff0000", 255, 0, 0},   {"#00ff00", 0, 255, 0},   {"#0000ff", 0, 0, 255},
                           {"#ffff00", 255, 255, 0}, {"#ff00ff", 255, 0, 255}, {"#00ffff", 0, 255, 255},
                           {"#808080", 128, 128, 128}};
constexpr size_t kJobs = std::size(kColours);

// An art folder of one square per colour, each job of its own size.
class Squares {
 public:
  Squares() {
    for (size_t i = 0; i < kJobs; ++i) {
      const std::string file = "square" + std::to_string(i) + ".svg";
      writeFile(dir_.file(file), squareSvg(kColours[i].svg));
      recipes_[i].file = file;
    }
  }
  const std::string& artDir() const { return dir_.path(); }
  std::string file(const std::string& name) const { return dir_.file(name); }
  SvgRecipe& recipe(size_t i) { return recipes_[i]; }
  std::vector<RasterJob> jobs(Uint32 format = SDL_PIXELFORMAT_ARGB8888) const {
    std::vector<RasterJob> out;
    for (size_t i = 0; i < kJobs; ++i) {
      const int side = 6 + static_cast<int>(i) * 3;
      out.push_back({&recipes_[i], side, side, i % 2 == 1, format});
    }
    return out;
  }
  // The name the cache gives job i's raster.
  std::string keyOf(size_t i) const {
    std::string svg, error;
    EXPECT_TRUE(buildSvg(recipes_[i], artDir(), svg, error)) << error;
    const RasterJob job = jobs()[i];
    return RasterCache::keyOf(svg, job.w, job.h, job.exact);
  }

 private:
  TempDir dir_;
  SvgRecipe recipes_[kJobs];
};

std::vector<size_t> inOrder() {
  std::vector<size_t> order;
  for (size_t i = 0; i < kJobs; ++i) order.push_back(i);
  return order;
}

// A raster's pixel, read in the order the raster says its pixels are in.
Argb colourAt(const Raster& r, int x, int y) {
  Argb c = argbAt(*r.surface, x, y);
  if (r.format == SDL_PIXELFORMAT_ABGR8888) std::swap(c.r, c.b);
  return c;
}

// Whether a raster is job i's square, whole, in the job's pixel order.
testing::AssertionResult isSquare(const Raster& r, const RasterJob& job, size_t i) {
  if (!r.surface) return testing::AssertionFailure() << "no raster: " << r.error;
  if (r.format != job.format) return testing::AssertionFailure() << "pixels in another order than the job's";
  if (r.surface->w != job.w || r.surface->h != job.h)
    return testing::AssertionFailure() << r.surface->w << "x" << r.surface->h << " for " << job.w << "x" << job.h;
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{job.w / 2, job.h / 2}, std::pair{job.w - 1, job.h - 1}}) {
    const Argb c = colourAt(r, x, y);
    if (!sameColour(c, kColours[i].r, kColours[i].g, kColours[i].b))
      return testing::AssertionFailure() << "at " << x << ", " << y << ": " << c.a << "/" << c.r << "/" << c.g << "/"
                                         << c.b << ", not " << kColours[i].svg;
  }
  if (!r.opaque) return testing::AssertionFailure() << "a filled square is opaque";
  return testing::AssertionSuccess();
}

TEST(RasterPool, EachTakeGetsItsOwnJobsRaster) {
  struct Order {
    const char* what;
    std::vector<size_t> queue, takes;
  };
  const Order orders[] = {
      {"queued and taken in order", inOrder(), inOrder()},
      {"taken backwards", inOrder(), {6, 5, 4, 3, 2, 1, 0}},
      {"queued backwards, taken odd then even", {6, 5, 4, 3, 2, 1, 0}, {1, 3, 5, 0, 2, 4, 6}},
      {"queued in a shuffle, taken from the middle", {3, 0, 6, 1, 5, 2, 4}, {3, 2, 4, 1, 5, 0, 6}},
  };
  for (const bool cached : {false, true})
    for (const size_t workers : {size_t{1}, size_t{3}, size_t{8}})
      for (const Order& o : orders) {
        SCOPED_TRACE(testing::Message() << o.what << ", " << workers << " workers" << (cached ? ", cached" : ""));
        Squares art;
        TempDir cacheDir;
        RasterPool pool(art.jobs(), o.queue, art.artDir(), cached ? RasterCache(cacheDir.path()) : RasterCache(),
                        workers);
        ASSERT_EQ(pool.size(), kJobs);
        for (size_t i : o.takes) EXPECT_TRUE(isSquare(pool.take(i), pool.job(i), i)) << "job " << i;
      }
}

// An order that does not list every job once is replaced by the jobs' own.
TEST(RasterPool, AnOrderThatMissesJobsStillRasterisesEveryOne) {
  const std::vector<std::vector<size_t>> orders = {{}, {0, 1, 2}, {0, 0, 1, 2, 3, 4, 5}, {0, 1, 2, 3, 4, 5, 6, 6}, {9, 1, 2, 3, 4, 5, 6}};
  for (const auto& order : orders) {
    Squares art;
    RasterPool pool(art.jobs(), order, art.artDir(), RasterCache(), 2);
    for (size_t i = kJobs; i-- > 0;) EXPECT_TRUE(isSquare(pool.take(i), pool.job(i), i)) << "job " << i;
  }
}

TEST(RasterPool, AFailingPictureGivesItsErrorInItsOwnSlotOnly) {
  struct Case {
    const char* what;
    std::string text;  // job 2's file; none when empty
  };
  const Case cases[] = {
      {"no file", ""},
      {"not an SVG", "a note, not a picture"},
      {"an SVG without a size", "<svg xmlns='http://www.w3.org/2000/svg'><rect width='4' height='4'/></svg>"},
      {"a placeholder left", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4' fill='{{PAINT}}'/>"},
  };
  for (const bool cached : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << (cached ? ", cached" : ""));
      Squares art;
      fs::remove(art.file("square2.svg"));
      art.recipe(2).file = "broken.svg";
      if (!c.text.empty()) writeFile(art.file("broken.svg"), c.text);
      TempDir cacheDir;
      RasterPool pool(art.jobs(), inOrder(), art.artDir(), cached ? RasterCache(cacheDir.path()) : RasterCache(), 3);
      for (size_t i = kJobs; i-- > 0;) {
        const Raster r = pool.take(i);
        if (i == 2) {
          EXPECT_FALSE(r.surface);
          EXPECT_NE(r.error.find("broken.svg"), std::string::npos) << r.error;
        } else {
          EXPECT_TRUE(isSquare(r, pool.job(i), i)) << "job " << i;
          EXPECT_EQ(r.error, "") << "job " << i;
        }
      }
      EXPECT_TRUE(pool.allFinished());
    }
}

std::map<std::string, fs::file_time_type> timesIn(const std::string& dir) {
  std::map<std::string, fs::file_time_type> times;
  for (const fs::directory_entry& e : fs::directory_iterator(dir)) times[e.path().filename().string()] = e.last_write_time();
  return times;
}

// The second start over the same pictures reads every raster the first one
// wrote: job 0's raster, replaced in the cache by a purple one, comes back
// purple, and the cache folder is left as it was.
TEST(RasterPool, ASecondStartReadsTheCacheTheFirstFilled) {
  for (const size_t workers : {size_t{1}, size_t{4}}) {
    SCOPED_TRACE(testing::Message() << workers << " workers");
    Squares art;
    TempDir cacheDir;
    const RasterCache cache(cacheDir.path());
    {
      RasterPool first(art.jobs(), inOrder(), art.artDir(), cache, workers);
      for (size_t i = 0; i < kJobs; ++i) EXPECT_TRUE(isSquare(first.take(i), first.job(i), i));
      ASSERT_TRUE(eventually([&] { return first.allFinished(); }));
    }
    std::set<std::string> files;
    for (size_t i = 0; i < kJobs; ++i) {
      const RasterJob job = art.jobs()[i];
      EXPECT_TRUE(cache.has(art.keyOf(i), job.w, job.h)) << "job " << i << " stored";
      files.insert(fs::path(cache.fileOf(art.keyOf(i))).filename().string());
    }
    EXPECT_EQ(folderContents(cacheDir.path()).size(), files.size()) << "one file a raster, nothing else";

    const RasterJob job0 = art.jobs()[0];
    SurfacePtr purple(SDL_CreateRGBSurfaceWithFormat(0, job0.w, job0.h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(purple.get(), nullptr, 0xFF800080u);
    ASSERT_TRUE(cache.write(art.keyOf(0), *purple, true));
    const auto contents = folderContents(cacheDir.path());
    const auto times = timesIn(cacheDir.path());

    RasterPool second(art.jobs(), inOrder(), art.artDir(), cache, workers);
    ASSERT_TRUE(eventually([&] { return second.allFinished(); }));
    for (size_t i = 0; i < kJobs; ++i) EXPECT_TRUE(second.stored(i)) << "job " << i << " found before it is asked for";
    for (size_t i = kJobs; i-- > 1;) EXPECT_TRUE(isSquare(second.take(i), second.job(i), i)) << "job " << i;
    const Raster r0 = second.take(0);
    ASSERT_TRUE(r0.surface);
    EXPECT_TRUE(sameColour(argbAt(*r0.surface, job0.w / 2, job0.h / 2), 128, 0, 128)) << "read, not rasterised";
    EXPECT_EQ(folderContents(cacheDir.path()), contents);
    EXPECT_EQ(timesIn(cacheDir.path()), times) << "nothing written again";
  }
}

// Rasters come in the order their textures take (RGBA bytes for GL), made or
// read from the cache, and a raster stored in one order is never read for a
// job that wants the other: red and blue would trade places on the screen.
TEST(RasterPool, EachPixelOrderGetsItsOwnRastersFromTheCache) {
  struct Case {
    const char* what;
    Uint32 earlier;  // the order of the start that filled the cache
    Uint32 later;
  };
  const Case cases[] = {
      {"ARGB then ARGB", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ARGB8888},
      {"RGBA bytes then RGBA bytes", SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ABGR8888},
      {"ARGB then RGBA bytes", SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888},
      {"RGBA bytes then ARGB", SDL_PIXELFORMAT_ABGR8888, SDL_PIXELFORMAT_ARGB8888},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Squares art;
    TempDir cacheDir;
    const RasterCache cache(cacheDir.path());
    {
      RasterPool first(art.jobs(c.earlier), inOrder(), art.artDir(), cache, 2);
      for (size_t i = 0; i < kJobs; ++i) EXPECT_TRUE(isSquare(first.take(i), first.job(i), i)) << "made, job " << i;
      ASSERT_TRUE(eventually([&] { return first.allFinished(); }));
    }
    RasterPool second(art.jobs(c.later), inOrder(), art.artDir(), cache, 2);
    for (size_t i = 0; i < kJobs; ++i) EXPECT_TRUE(isSquare(second.take(i), second.job(i), i)) << "later, job " << i;
    ASSERT_TRUE(eventually([&] { return second.allFinished(); }));
  }
}

// A raster given up is read again, the same; one taken and kept cannot be
// taken twice; without a cache there is nothing to give up.
TEST(RasterPool, ARasterGivenUpComesBackTheSame) {
  struct Case {
    const char* what;
    bool cached, giveUp, removeFile;
    bool again;  // whether taking it again gives it
  };
  const Case cases[] = {
      {"given up", true, true, false, true},
      {"given up, its file gone since", true, true, true, true},
      {"kept", true, false, false, false},
      {"kept, no cache", false, false, false, false},
      {"given up, no cache", false, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Squares art;
    TempDir cacheDir;
    RasterPool pool(art.jobs(), inOrder(), art.artDir(), c.cached ? RasterCache(cacheDir.path()) : RasterCache(), 2);
    for (size_t i : {size_t{3}, size_t{4}}) {
      const Raster first = pool.take(i);
      ASSERT_TRUE(isSquare(first, pool.job(i), i));
      EXPECT_EQ(pool.stored(i), c.cached);
      const std::vector<std::uint32_t> pixels = pixelsOf(*first.surface);
      for (int round = 0; round < 2; ++round) {
        if (c.removeFile) fs::remove(RasterCache(cacheDir.path()).fileOf(art.keyOf(i)));
        if (c.giveUp) pool.giveUp(i);
        const Raster again = pool.take(i);
        EXPECT_EQ(again.surface != nullptr, c.again) << "job " << i << ", round " << round;
        if (again.surface) {
          EXPECT_EQ(pixelsOf(*again.surface), pixels) << "job " << i << ", round " << round;
          EXPECT_TRUE(again.opaque);
        }
      }
    }
    // The jobs not given up are untouched.
    EXPECT_TRUE(isSquare(pool.take(5), pool.job(5), 5));
  }
}

// Without a cache every raster is held until handed over; with one only
// those asked for are.
TEST(RasterPool, TakeFinishedHandsOverWhatIsHeldOnce) {
  for (const bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "cached" : "no cache");
    Squares art;
    TempDir cacheDir;
    RasterPool pool(art.jobs(), inOrder(), art.artDir(), cached ? RasterCache(cacheDir.path()) : RasterCache(), 3);
    std::vector<int> handed(kJobs, 0);
    const auto takeAll = [&] {
      pool.takeFinished([&](size_t i, Raster& r) {
        ++handed[i];
        EXPECT_TRUE(isSquare(r, pool.job(i), i)) << "job " << i;
      });
    };
    ASSERT_TRUE(eventually([&] { return pool.allFinished(); }));
    if (cached) {
      takeAll();
      EXPECT_EQ(handed, std::vector<int>(kJobs, 0)) << "nothing asked for, nothing held";
      pool.hurry(4);
      ASSERT_TRUE(eventually([&] { return takeAll(), handed[4] == 1; }));
      takeAll();
      std::vector<int> expected(kJobs, 0);
      expected[4] = 1;
      EXPECT_EQ(handed, expected);
    } else {
      ASSERT_TRUE(eventually([&] {
        takeAll();
        return std::all_of(handed.begin(), handed.end(), [](int n) { return n > 0; });
      }));
      takeAll();
      EXPECT_EQ(handed, std::vector<int>(kJobs, 1));
    }
    for (size_t i = 0; i < kJobs; ++i)
      if (handed[i]) {
        EXPECT_FALSE(pool.take(i).surface) << "job " << i << " was handed over already";
      }
  }
}

// Rasters nobody takes fill the pool's memory budget; a job asked for still
// starts, and taking frees room for the rest.
TEST(RasterPool, AJobAskedForStartsWhenHeldRastersFillTheBudget) {
  constexpr size_t kBig = 16;  // 16 rasters of 4 MB, past the budget
  TempDir dir;
  writeFile(dir.file("grey.svg"), squareSvg("#808080"));
  writeFile(dir.file("red.svg"), squareSvg("#ff0000"));
  const SvgRecipe grey{"grey.svg", {}}, red{"red.svg", {}};
  std::vector<RasterJob> jobs;
  std::vector<size_t> order;
  for (size_t i = 0; i < kBig; ++i) jobs.push_back({i + 1 == kBig ? &red : &grey, 1024, 1024, false}), order.push_back(i);
  RasterPool pool(jobs, order, dir.path(), RasterCache(), 2);
  const Raster last = pool.take(kBig - 1);
  ASSERT_TRUE(last.surface) << last.error;
  EXPECT_TRUE(sameColour(argbAt(*last.surface, 512, 512), 255, 0, 0));
  for (size_t i = 0; i + 1 < kBig; ++i) {
    const Raster r = pool.take(i);
    ASSERT_TRUE(r.surface) << "job " << i << ": " << r.error;
    EXPECT_TRUE(sameColour(argbAt(*r.surface, 512, 512), 128, 128, 128)) << "job " << i;
  }
  EXPECT_TRUE(pool.allFinished());
}

// A pool let go with most of its work queued stops: what is under way
// finishes, the rest never starts. Asked-for, held and stored jobs too.
// Held, a pool starts only what somebody asks for, and it goes on with the
// rest once let go: the first frame's pictures come at once while nothing
// else is rasterised beside them.
TEST(RasterPool, HeldItStartsOnlyWhatIsAskedFor) {
  TempDir dir, cacheDir;
  writeFile(dir.file("big.svg"), squareSvg("#336699"));
  const SvgRecipe recipe{"big.svg", {}};
  std::vector<RasterJob> jobs;
  std::vector<size_t> order;
  for (size_t i = 0; i < 40; ++i) jobs.push_back({&recipe, 400 + static_cast<int>(i), 400, false}), order.push_back(i);
  RasterPool pool(jobs, order, dir.path(), RasterCache(cacheDir.path()), 1);
  pool.holdBackground(true);
  const Raster asked = pool.take(30);
  ASSERT_TRUE(asked.surface) << asked.error;
  // Time enough for a pool that is not held to store most of the rest; a
  // held one starts nothing in it, however long it is.
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto storedCount = [&] {
    size_t n = 0;
    for (size_t i = 0; i < jobs.size(); ++i) n += i != 30 && pool.stored(i);
    return n;
  };
  EXPECT_LE(storedCount(), 2u) << "only what was under way when the hold came";
  EXPECT_FALSE(pool.allFinished());
  pool.holdBackground(false);
  ASSERT_TRUE(eventually([&] { return pool.allFinished(); }));
  EXPECT_EQ(storedCount(), jobs.size() - 1);
}

TEST(RasterPool, APoolDroppedWithWorkQueuedEnds) {
  TempDir dir;
  writeFile(dir.file("big.svg"), squareSvg("#336699"));
  const SvgRecipe recipe{"big.svg", {}};
  for (const bool cached : {false, true})
    for (const size_t workers : {size_t{1}, size_t{8}}) {
      SCOPED_TRACE(testing::Message() << workers << " workers" << (cached ? ", cached" : ""));
      TempDir cacheDir;
      std::vector<RasterJob> jobs;
      std::vector<size_t> order;
      for (size_t i = 0; i < 300; ++i) jobs.push_back({&recipe, 300 + static_cast<int>(i), 300, false}), order.push_back(i);
      auto pool = std::make_unique<RasterPool>(jobs, order, dir.path(), cached ? RasterCache(cacheDir.path()) : RasterCache(),
                                               workers);
      const Raster first = pool->take(150);
      EXPECT_TRUE(first.surface) << first.error;
      for (size_t i : {size_t{299}, size_t{200}, size_t{10}}) pool->hurry(i);
      pool.reset();
      for (const auto& [name, what] : folderContents(cacheDir.path()))
        EXPECT_EQ(name.find(".partial"), std::string::npos) << name << " left behind";
    }
}

}  // namespace
}  // namespace vk::sdl::test
