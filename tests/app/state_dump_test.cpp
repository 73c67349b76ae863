#include <gtest/gtest.h>

#include <memory>

#include "app/state_dump.h"
#include "support/temp_dir.h"
#include "platform/sdl/sdl_backend.h"
#include "support/test_game.h"

namespace vk {
namespace {

std::unique_ptr<TextMeasure> textMeasure() {
  std::string error;
  auto text = sdl::openTextMeasure(test::assetDir(), error);
  EXPECT_TRUE(text) << error;
  return text;
}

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
  auto text = textMeasure();
  ASSERT_TRUE(text);
  const app::Json first = app::stateDump(game, 1, *text);
  const app::Json second = app::stateDump(game, 1, *text);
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
  auto text = textMeasure();
  ASSERT_TRUE(text);
  std::string line;
  ASSERT_NO_THROW(line = app::jsonLine(app::stateDump(*g.game, 0, *text)));
  const app::Json back = app::Json::parse(line);
  EXPECT_EQ(back["shared"]["BasicModule.Lanquage"], "Fran\xef\xbf\xbd" "ais");
  EXPECT_EQ(back["store"]["caf\xef\xbf\xbd"], 1);
  EXPECT_EQ(back["store"]["tipCar"], 2);
}

// Shown items say where they were drawn, hidden ones that they were not; a
// label drawn at its font size says so, one shrunk onto its plate says less.
TEST(StateDump, TellsWhereShownItemsWereDrawn) {
  test::TestGame g;
  g.frames(2);
  auto text = textMeasure();
  ASSERT_TRUE(text);
  const app::Json dump = app::stateDump(*g.game, 2, *text);
  const app::Json& start = dump["labels"]["TextStart"];
  ASSERT_TRUE(start["drawnRect"].is_array()) << start.dump();
  EXPECT_GT(start["drawnRect"][2].get<float>(), 0.0f);
  EXPECT_LE(start["drawnFontSize"].get<float>(), start["fontSize"].get<float>());
  EXPECT_TRUE(dump["labels"]["ExitGame"]["drawnRect"].is_null()) << "the quit dialog is closed";
  EXPECT_TRUE(dump["images"]["Meny"]["drawnRect"].is_array());
  EXPECT_TRUE(dump["images"]["Podlojka"]["drawnRect"].is_null());
  EXPECT_TRUE(dump["objects"]["My_Car"].find("drawnRect") == dump["objects"]["My_Car"].end())
      << "the car shows only in a run";
}

}  // namespace
}  // namespace vk
