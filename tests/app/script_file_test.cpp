/*
 * Feeds script text to parseScript and checks the commands or the error that come back. A good
 * script becomes a list ordered by frame, each command carrying its type, its operands and the
 * line it came from. A bad line makes the whole call return false, with a message that starts with
 * that line's number. For a set line, the test follows the parsed assignment into the game's field
 * table to see which field it names.
 */
#include "app/script_file.h"

#include <gtest/gtest.h>

#include "core/field_table.h"

namespace vk::app {
namespace {

using T = ScriptCommand::Type;

TEST(ScriptFile, ParsesEveryCommandInFrameOrder) {
  // The frames are deliberately out of order, and the two lines of frame 0 stand in the middle.
  // Sixteen lines give fifteen commands, as the comment line yields none.
  const std::string text =
      "# a comment line\n"
      "10 pointer down 240.5 400\n"
      "10 pointer move 100 50   # trailing comment\n"
      "3 key back down\n"
      "4 key back up\n"
      "12 pointer up\n"
      "0 network on\n"
      "0 ads banner off\n"
      "1 ads interstitial on\n"
      "2 set BasicModule.speedCar 300\n"
      "2 set BasicModule.Lanquage Some Language\n"
      "20 dump\n"
      "20 shot menu_480-800\n"
      "21 quit\n"
      "22 focus lost\n"
      "23 focus back\n";
  std::vector<ScriptCommand> c;
  std::string error;
  ASSERT_TRUE(parseScript(text, c, error)) << error;
  ASSERT_EQ(c.size(), 15u);
  // The frame 0 lines come first now, network before ads, as in the text. Commands of one frame
  // must keep their file order, or a move could run before the press it follows.
  EXPECT_EQ(c[0].type, T::Network);
  EXPECT_TRUE(c[0].on);
  EXPECT_EQ(c[1].type, T::AdsBanner);
  EXPECT_FALSE(c[1].on);
  EXPECT_EQ(c[2].type, T::AdsInterstitial);
  EXPECT_EQ(c[3].type, T::Set);
  EXPECT_EQ(c[3].name, "BasicModule.speedCar");
  EXPECT_EQ(c[3].value, "300");
  // The value is the rest of the line, so it may contain spaces.
  EXPECT_EQ(c[4].value, "Some Language");
  EXPECT_EQ(c[5].type, T::KeyDown);
  EXPECT_EQ(c[5].key, KeySource::BackButton);
  EXPECT_EQ(c[5].frame, 3);
  EXPECT_EQ(c[6].type, T::KeyUp);
  EXPECT_EQ(c[7].type, T::PointerDown);
  EXPECT_FLOAT_EQ(c[7].x, 240.5f);
  EXPECT_FLOAT_EQ(c[7].y, 400);
  EXPECT_EQ(c[8].type, T::PointerMove);  // same frame: file order kept
  EXPECT_EQ(c[9].type, T::PointerUp);
  EXPECT_EQ(c[10].type, T::Dump);
  EXPECT_EQ(c[11].type, T::Shot);
  EXPECT_EQ(c[11].name, "menu_480-800");
  EXPECT_EQ(c[12].type, T::Quit);
  EXPECT_EQ(c[12].line, 14);
  EXPECT_EQ(c[13].type, T::FocusLost);
  EXPECT_TRUE(c[13].isInput());
  EXPECT_EQ(c[14].type, T::FocusBack);
}

// A byte-order mark some editors put first is passed over, as in the
// settings file; one anywhere else is text like any other.
TEST(ScriptFile, AByteOrderMarkBeforeTheFirstLineIsPassedOver) {
  std::vector<ScriptCommand> c;
  std::string error;
  ASSERT_TRUE(parseScript("\xEF\xBB\xBF" "0 dump\n1 quit\n", c, error)) << error;
  ASSERT_EQ(c.size(), 2u);
  EXPECT_EQ(c[0].type, T::Dump);
  EXPECT_FALSE(parseScript("0 dump\n\xEF\xBB\xBF" "1 quit\n", c, error));
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
}

TEST(ScriptFile, ABadLineIsReportedWithItsNumber) {
  struct Case {
    const char* line;
    const char* says;
  };
  // Each row breaks one rule, and `says` is a part of the message for that rule. Several numbers
  // fail by size rather than by form: 99999999999 does not fit a 32-bit int, and 1e39 is above the
  // largest float, about 3.4e38. The very long negative frame must still get the ordinary frame
  // message.
  const Case cases[] = {
      {"x dump", "frame number"},
      {"-1 dump", "frame number"},
      {"-99999999999999999999 dump", "frame number (0 or more)"},
      {"99999999 dump now", "FRAME dump"},  // the last frame there is: the frame itself is fine
      {"5", "missing"},
      {"5 jump", "unknown command 'jump'"},
      {"5 pointer down 10", "pointer down|move X Y"},
      {"5 pointer down a b", "two numbers"},
      {"5 pointer up now", "pointer up"},
      {"5 key menu down", "key NAME down|up"},
      {"5 key left", "key NAME down|up"},
      {"5 key f11 down", "key NAME down|up"},
      {"5 pad button x down", "pad button a|b|start|dpleft|dpright down|up"},
      {"5 pad button a pressed", "pad button a|b|start"},
      {"5 pad axis leftx 1.5", "from -1 to 1"},
      {"5 pad axis leftx nan", "from -1 to 1"},
      {"5 pad axis lefty 0.5", "pad axis leftx VALUE"},
      {"5 network maybe", "network on"},
      {"5 focus away", "focus lost"},
      {"5 focus", "focus lost"},
      {"5 ads video on", "ads banner"},
      {"5 set BasicModule.isprCar", "set Owner.field VALUE"},
      {"5 set BasicModule.noSuch 1", "no shared field"},
      {"5 set BasicModule.isprCar 2.5", "whole number"},
      {"5 set BasicModule.isprCar 99999999999", "whole number"},
      {"5 set BasicModule.speedCar nan", "takes a number"},
      {"5 set BasicModule.speedCar -inf", "takes a number"},
      {"5 set BasicModule.speedCar 1e39", "takes a number"},
      {"5 set BasicModule.opros_Stop 0", "true or false"},
      {"5 set Chel6.ChelY 0", "no shared field"},
      {"5 shot ../escape", "letters, digits"},
      {"5 shot a/b", "letters, digits"},
      {"5 dump now", "FRAME dump"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptCommand> out;
    std::string error;
    const std::string text = std::string("1 dump\n\n# fine so far\n") + c.line + "\n9 quit\n";
    EXPECT_FALSE(parseScript(text, out, error)) << c.line;
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix.
    EXPECT_EQ(error.rfind("line 4: ", 0), 0u) << c.line << " -> " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.line << " -> " << error;
  }
}

TEST(ScriptFile, KeyAndPadLinesNameTheirSource) {
  struct Case {
    const char* line;
    T type;
    KeySource key;
  };
  // Keyboard and pad share the types KeyDown and KeyUp, and only the key field keeps them apart:
  // "key a" gives A while "pad button a" gives PadA. Likewise "back" and "backspace" are two
  // different sources.
  const Case cases[] = {
      {"1 key left down", T::KeyDown, KeySource::ArrowLeft},
      {"1 key right up", T::KeyUp, KeySource::ArrowRight},
      {"1 key a down", T::KeyDown, KeySource::A},
      {"1 key d down", T::KeyDown, KeySource::D},
      {"1 key enter down", T::KeyDown, KeySource::Return},
      {"1 key space down", T::KeyDown, KeySource::Space},
      {"1 key p down", T::KeyDown, KeySource::P},
      {"1 key escape down", T::KeyDown, KeySource::Escape},
      {"1 key backspace up", T::KeyUp, KeySource::Backspace},
      {"1 key back down", T::KeyDown, KeySource::BackButton},
      {"1 pad button a down", T::KeyDown, KeySource::PadA},
      {"1 pad button b up", T::KeyUp, KeySource::PadB},
      {"1 pad button start down", T::KeyDown, KeySource::PadStart},
      {"1 pad button dpleft down", T::KeyDown, KeySource::PadLeft},
      {"1 pad button dpright down", T::KeyDown, KeySource::PadRight},
  };
  for (const Case& c : cases) {
    std::vector<ScriptCommand> out;
    std::string error;
    // These lines have no newline at the end, so a last line without one has to be read too. The
    // assertion also guards out[0] below.
    ASSERT_TRUE(parseScript(c.line, out, error)) << c.line << ": " << error;
    EXPECT_EQ(out[0].type, c.type) << c.line;
    EXPECT_EQ(out[0].key, c.key) << c.line;
  }
  std::vector<ScriptCommand> out;
  std::string error;
  ASSERT_TRUE(parseScript("1 pad axis leftx -0.8", out, error)) << error;
  EXPECT_EQ(out[0].type, T::PadAxis);
  // The axis position travels in x, the field that holds the horizontal position for pointer
  // commands.
  EXPECT_FLOAT_EQ(out[0].x, -0.8f);
}

TEST(ScriptFile, ASetLineCarriesItsFieldAndTheParsedValue) {
  struct Case {
    const char* line;
    const char* field;
    game::FieldValue value;
  };
  // The type of each expected value counts as well as its size: "600" has no decimal point, yet
  // ChelY must get the float 600.0f, while recordDistance2 gets an int. In the last row the spaces
  // around the text are dropped and the double space inside it is kept.
  const Case cases[] = {
      {"2 set BasicModule.recordDistance2 1500", "BasicModule.recordDistance2", 1500},
      {"2 set BasicModule.speedCar_2_3 -0.5", "BasicModule.speedCar_2_3", -0.5f},
      {"2 set Chel4.ChelY 600", "Chel4.ChelY", 600.0f},
      {"2 set BuferCJ.FullBannerZagr true", "BuferCJ.FullBannerZagr", true},
      {"2 set BasicModule.Lanquage  Some  Language  ", "BasicModule.Lanquage", std::string("Some  Language")},
  };
  for (const Case& c : cases) {
    std::vector<ScriptCommand> out;
    std::string error;
    ASSERT_TRUE(parseScript(c.line, out, error)) << c.line << ": " << error;
    ASSERT_EQ(out.size(), 1u);
    // The assignment stores the field as an index into the field table, not as a name. The table
    // is made from a state, so an empty one is created here just to look the name up.
    game::SharedState s{};
    EXPECT_EQ(game::fieldTable(s)[out[0].assignment.field].name, c.field) << c.line;
    EXPECT_EQ(out[0].assignment.value, c.value) << c.line;
  }
}

}  // namespace
}  // namespace vk::app
