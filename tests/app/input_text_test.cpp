/*
 * Puts raw byte strings through the three text helpers and compares the results with tables. The
 * first test asks isUtf8 and notUtf8 about the same strings, so the two have to agree on every
 * row. The second passes each string through printable, then passes the expected output through
 * again.
 */
#include "app/input_text.h"

#include <gtest/gtest.h>

#include <string>

namespace vk::app {
namespace {

TEST(InputText, TellsWellFormedUtf8FromTheRest) {
  // badAt counts bytes from 0 and points at the start of the bad sequence, not at where reading
  // stopped: "ok\xe2\x82" gives 2, the lead byte.
  struct Case {
    const char* what;
    std::string text;
    bool utf8;
    size_t badAt;
  };
  const Case cases[] = {
      {"empty", "", true, 0},
      {"ASCII", "English", true, 0},
      {"two-byte letters", "\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9", true, 0},  // Русский
      {"three bytes, the last before the surrogates", "a\xed\x9f\xbf", true, 0},
      {"four bytes, the last code point", "\xf4\x8f\xbf\xbf", true, 0},
      {"a Latin-1 byte", "Fran\xe7" "ais", false, 4},
      {"a stray continuation byte", "ab\x80", false, 2},
      {"a lead byte then '('", "\xc3\x28", false, 0},
      {"cut short at the end", "ok\xe2\x82", false, 2},
      {"an overlong two-byte '/'", "\xc0\xaf", false, 0},
      {"an overlong three-byte form", "\xe0\x80\xaf", false, 0},
      {"an overlong four-byte form", "\xf0\x80\x80\xaf", false, 0},
      {"a surrogate", "\xed\xa0\x80", false, 0},
      {"above U+10FFFF", "\xf4\x90\x80\x80", false, 0},
      {"a byte never in UTF-8", "x\xff", false, 1},
  };
  for (const Case& c : cases) {
    // No row has 99 as its offset, so a refusal that leaves `at` unset fails.
    size_t at = 99;
    EXPECT_EQ(isUtf8(c.text, at), c.utf8) << c.what;
    if (!c.utf8) {
      EXPECT_EQ(at, c.badAt) << c.what;
    }
    EXPECT_EQ(notUtf8(c.text).empty(), c.utf8) << c.what;
  }
  // The message counts columns from 1, so offset 4 is column 5. The literal is split because 'a'
  // is a hex digit and would be taken into the \xe7 escape.
  EXPECT_EQ(notUtf8("Fran\xe7" "ais"), "not UTF-8 text (byte 0xe7 at column 5)");
}

TEST(InputText, ControlBytesAndBytesThatAreNotUtf8PrintEscaped) {
  struct Case {
    std::string text;
    std::string printed;
  };
  const Case cases[] = {
      {"unknown command 'jump'", "unknown command 'jump'"},
      {"red \x1b[31m", "red \\x1b[31m"},
      {"tab\tbell\a del\x7f nul" + std::string(1, '\0'), "tab\\x09bell\\x07 del\\x7f nul\\x00"},
      {"csi \xc2\x9b" "2J", "csi \\xc2\\x9b2J"},                                     // a C1 control
      {"\xc2\xa0 \xd0\x9f\xd1\x80\xd0\xbe", "\xc2\xa0 \xd0\x9f\xd1\x80\xd0\xbe"},  // no-break space, Про
      {"caf\xe9!", "caf\\xe9!"},
      {"\xc3\x28", "\\xc3("},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printable(c.text), c.printed);
    // A backslash is not itself escaped, so text already escaped passes through unchanged.
    EXPECT_EQ(printable(c.printed), c.printed) << "printed twice";
  }
}

}  // namespace
}  // namespace vk::app
