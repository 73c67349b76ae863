#include <gtest/gtest.h>

#include "app/state_dump.h"
#include "support/temp_dir.h"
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

// Text from the system or the settings file that is not UTF-8 cannot stop
// the run: the dump writes U+FFFD for the bytes that do not fit.
TEST(StateDump, TextThatIsNotUtf8IsWrittenWithReplacementCharacters) {
  test::TempDir data;
  test::writeFile(data.file("settings.txt"), "caf\xe9=1\ntipCar=2\n");
  test::TestGameOptions o;
  o.language = "Fran\xe7" "ais";
  o.dataDir = data.path();
  test::TestGame g(o);
  g.frames(1);
  std::string line;
  ASSERT_NO_THROW(line = app::jsonLine(app::stateDump(*g.game, 0)));
  const app::Json back = app::Json::parse(line);
  EXPECT_EQ(back["shared"]["BasicModule.Lanquage"], "Fran\xef\xbf\xbd" "ais");
  EXPECT_EQ(back["store"]["caf\xef\xbf\xbd"], 1);
  EXPECT_EQ(back["store"]["tipCar"], 2);
}

}  // namespace
}  // namespace vk
