#include <gtest/gtest.h>

#include "app/state_dump.h"
#include "support/test_game.h"

namespace vk {
namespace {

// A tap on the menu's privacy strip: a click sound and an address opened.
void tapThePrivacyStrip(test::TestGame& g) {
  g.input.pointerDown(240, 16);
  g.input.pointerUp();
  g.frames(1);
}

TEST(StateDump, OnlyReadsSoTwoDumpsOfOneStateAreTheSame) {
  test::TestGame g;
  g.frames(1);
  tapThePrivacyStrip(g);
  const app::Game& game = *g.game;
  const app::Json first = app::stateDump(game, 1);
  const app::Json second = app::stateDump(game, 1);
  ASSERT_EQ(first["events"].size(), 2u) << first["events"].dump();
  EXPECT_EQ(first, second);
  EXPECT_EQ(game.events().events().size(), 2u) << "the log is the run's to empty";
}

}  // namespace
}  // namespace vk
