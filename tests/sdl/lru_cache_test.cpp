#include "platform/sdl/pictures/lru_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/pictures/label_text.h"
#include "platform/sdl/pictures/sdl_handles.h"
#include "sdl_fixture.h"

namespace vk::sdl {
namespace {

TEST(LruCache, DropsTheLeastRecentlyUsedWhenFull) {
  LruCache<std::string, int> cache(3);
  cache.insert("a", 1);
  cache.insert("b", 2);
  cache.insert("c", 3);
  ASSERT_NE(cache.find("a"), nullptr);  // a is now the most recent
  cache.insert("d", 4);                 // b goes
  EXPECT_EQ(cache.size(), 3u);
  EXPECT_EQ(cache.find("b"), nullptr);
  ASSERT_NE(cache.find("a"), nullptr);
  EXPECT_EQ(*cache.find("a"), 1);
  EXPECT_EQ(*cache.find("c"), 3);
  EXPECT_EQ(*cache.find("d"), 4);
}

TEST(LruCache, InsertingAKnownKeyReplacesItsValueWithoutGrowing) {
  LruCache<std::string, int> cache(2);
  cache.insert("a", 1);
  cache.insert("b", 2);
  cache.insert("a", 10);  // also makes a the most recent
  EXPECT_EQ(cache.size(), 2u);
  cache.insert("c", 3);
  EXPECT_EQ(cache.find("b"), nullptr);
  EXPECT_EQ(*cache.find("a"), 10);
}

TEST(LruCache, DroppedValuesAreReleased) {
  auto counted = std::make_shared<int>(0);
  LruCache<int, std::shared_ptr<int>> cache(4);
  for (int i = 0; i < 100; ++i) cache.insert(i, counted);
  EXPECT_EQ(cache.size(), 4u);
  EXPECT_EQ(counted.use_count(), 5);  // ours and the four kept
}

TEST(LruCache, DropOldestGoesFromTheLeastRecentlyUsed) {
  LruCache<std::string, int> cache(4);
  EXPECT_EQ(cache.oldest(), nullptr);
  cache.dropOldest();  // nothing to drop
  cache.insert("a", 1);
  cache.insert("b", 2);
  cache.find("a");
  ASSERT_NE(cache.oldest(), nullptr);
  EXPECT_EQ(*cache.oldest(), 2);
  cache.dropOldest();
  EXPECT_EQ(cache.find("b"), nullptr);
  EXPECT_EQ(cache.size(), 1u);
}

// The game's font on a software renderer of a 1080 x 1920 screen.
class LabelTextCache : public testing::Test {
 protected:
  void SetUp() override {
    target.reset(SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_TRUE(target);
    renderer.reset(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(renderer);
    std::string error;
    ASSERT_TRUE(text.open(assets.file("fonts/DejaVuSans-Bold.ttf"), error)) << error;
  }

  test::FixtureAssets assets;
  SurfacePtr target;
  RendererPtr renderer;
  LabelText text;
};

// A large label whose text changes every frame, as the distance does, keeps
// the cached textures within their byte bound, while a label drawn every
// frame beside it stays cached and the newest block is always whole.
TEST_F(LabelTextCache, ALabelChangingEveryFrameStaysWithinTheByteBound) {
  TextLabel steady;
  steady.text = "RECORD";
  steady.fontSize = 60;
  TextLabel distance;
  distance.fontSize = 160;
  size_t most = 0;
  for (int metres = 0; metres < 300; ++metres) {
    text.nextFrame();
    distance.text = std::to_string(metres * 7) + " m";
    const LabelText::Block b = text.block(renderer.get(), distance);
    ASSERT_NE(b.texture, nullptr) << metres;
    int w = 0, h = 0;
    ASSERT_EQ(SDL_QueryTexture(b.texture, nullptr, nullptr, &w, &h), 0);
    EXPECT_EQ(w, b.w);
    EXPECT_EQ(h, b.h);
    ASSERT_NE(text.block(renderer.get(), steady).texture, nullptr);
    most = std::max(most, text.cachedBytes());
  }
  EXPECT_LE(most, LabelText::kCachedBytes);
  EXPECT_GT(most, LabelText::kCachedBytes / 2);  // the bound, not the count, held it
  EXPECT_LT(text.cachedBlocks(), LabelText::kCachedBlocks);
  // The steady label was never dropped: asking again makes no new block.
  const size_t blocks = text.cachedBlocks();
  text.block(renderer.get(), steady);
  EXPECT_EQ(text.cachedBlocks(), blocks);
}

// A screen whose labels take more than the byte bound keeps them all while it
// is shown, rather than composing them again in every frame, and lets them go
// to the bound once another screen is drawn.
TEST_F(LabelTextCache, AFramesLabelsStayCachedWhateverTheyTake) {
  std::vector<TextLabel> big(12);
  for (size_t i = 0; i < big.size(); ++i) {
    big[i].text = "LINE " + std::to_string(i) + " OF A LONG TEXT";
    big[i].fontSize = 120;
  }
  std::vector<SDL_Texture*> first;
  text.nextFrame();
  for (const TextLabel& l : big) first.push_back(text.block(renderer.get(), l).texture);
  ASSERT_GT(text.cachedBytes(), LabelText::kCachedBytes) << "the screen's labels must be over the bound";
  for (int frame = 0; frame < 3; ++frame) {
    text.nextFrame();
    const size_t blocks = text.cachedBlocks();
    for (size_t i = 0; i < big.size(); ++i)
      EXPECT_EQ(text.block(renderer.get(), big[i]).texture, first[i]) << "frame " << frame << ", label " << i;
    EXPECT_EQ(text.cachedBlocks(), blocks) << "nothing composed again";
  }
  TextLabel other;
  other.fontSize = 120;
  for (int frame = 0; frame < 3; ++frame) {
    text.nextFrame();
    other.text = "ANOTHER SCREEN " + std::to_string(frame);
    text.block(renderer.get(), other);
  }
  EXPECT_LE(text.cachedBytes(), LabelText::kCachedBytes);
}

}  // namespace
}  // namespace vk::sdl
