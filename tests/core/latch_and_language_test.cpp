#include <gtest/gtest.h>

#include "core/activity_latch.h"
#include "core/language.h"

namespace vk::game {
namespace {

TEST(LanguageRule, RussianForExactlyThreeNames) {
  struct Case {
    const char* name;
    bool russian;
  };
  const Case cases[] = {{"Russian", true},   {"Ukrainian", true}, {"Belarusian", true},
                        {"russian", false},  {"English", false},  {"", false},
                        {"Russian ", false}, {"Unknown", false},  {"Polish", false}};
  for (const Case& c : cases) EXPECT_EQ(usesRussian(c.name), c.russian) << '"' << c.name << '"';
}

TEST(ActivityLatch, ReportsOnlyChanges) {
  bool wanted = true, current = true;
  EXPECT_EQ(updateLatch(true, wanted, current), LatchChange::None);
  EXPECT_EQ(updateLatch(false, wanted, current), LatchChange::SwitchedOff);
  EXPECT_FALSE(wanted);
  EXPECT_FALSE(current);
  EXPECT_EQ(updateLatch(false, wanted, current), LatchChange::None);
  EXPECT_EQ(updateLatch(true, wanted, current), LatchChange::SwitchedOn);
  EXPECT_TRUE(current);
}

}  // namespace
}  // namespace vk::game
