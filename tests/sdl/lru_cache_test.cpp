#include "platform/sdl/lru_cache.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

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

}  // namespace
}  // namespace vk::sdl
