// The font's vertical measures as the page reads them from the font file.

#include "platform/font_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/regular_file.h"

namespace vk {
namespace {

void put16(std::string& b, size_t at, int v) {
  b[at] = static_cast<char>((v >> 8) & 0xFF);
  b[at + 1] = static_cast<char>(v & 0xFF);
}
void put32(std::string& b, size_t at, std::uint32_t v) {
  put16(b, at, static_cast<int>(v >> 16));
  put16(b, at + 2, static_cast<int>(v & 0xFFFF));
}

// A font file of two tables named `first` and `second`, laid out as a head
// and an hhea table.
std::string fontWith(const char* first = "head", const char* second = "hhea", int em = 1000, int ascender = 800,
                     int descender = -200, int lineGap = 90) {
  std::string b(12 + 2 * 16 + 54 + 36, '\0');
  put32(b, 0, 0x00010000u);
  put16(b, 4, 2);
  const size_t head = 12 + 32, hhea = head + 54;
  b.replace(12, 4, first);
  put32(b, 12 + 8, head);
  put32(b, 12 + 12, 54);
  b.replace(28, 4, second);
  put32(b, 28 + 8, hhea);
  put32(b, 28 + 12, 36);
  put16(b, head + 18, em);
  put16(b, hhea + 4, ascender);
  put16(b, hhea + 6, descender);
  put16(b, hhea + 8, lineGap);
  return b;
}

TEST(FontFile, ReadsTheGamesFontsOwnMeasures) {
  const char* assets = std::getenv("VURMAKLINE_ASSET_DIR");
  ASSERT_NE(assets, nullptr);
  std::string bytes, error;
  ASSERT_TRUE(readRegularFile(fontFile(assets), kMaxAssetBytes, bytes, error)) << error;
  FontDesign d;
  ASSERT_TRUE(readFontDesign(bytes, d, error)) << error;
  EXPECT_EQ(d.unitsPerEm, 2048);
  EXPECT_EQ(d.ascender, 1901);
  EXPECT_EQ(d.descender, -483);
  EXPECT_EQ(d.lineGap, 0);
}

TEST(FontFile, ReadsTheTablesAndRefusesWhatIsNoFont) {
  FontDesign d;
  std::string error;
  ASSERT_TRUE(readFontDesign(fontWith(), d, error)) << error;
  EXPECT_EQ(d.unitsPerEm, 1000);
  EXPECT_EQ(d.ascender, 800);
  EXPECT_EQ(d.descender, -200);
  EXPECT_EQ(d.lineGap, 90);

  std::string truncatedTable = fontWith();
  truncatedTable.resize(truncatedTable.size() - 1);
  std::string wrongMagic = fontWith();
  put32(wrongMagic, 0, 0x4F54544Fu);  // OTTO: outlines of another kind
  std::string tinyEm = fontWith("head", "hhea", 0);
  const struct {
    const char* what;
    std::string bytes;
    const char* error;
  } cases[] = {
      {"nothing", "", "not a TrueType font"},
      {"a header cut short", fontWith().substr(0, 11), "not a TrueType font"},
      {"another format", wrongMagic, "not a TrueType font"},
      {"no hhea table", fontWith("head", "name"), "no hhea table"},
      {"no head table", fontWith("glyf", "hhea"), "no head table"},
      {"a table running past the end", truncatedTable, "no hhea table"},
      {"an em of no units", tinyEm, "em is 0 units"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FontDesign untouched{7, 7, 7, 7};
    std::string why;
    EXPECT_FALSE(readFontDesign(c.bytes, untouched, why));
    EXPECT_NE(why.find(c.error), std::string::npos) << why;
    EXPECT_EQ(untouched.unitsPerEm, 7);
  }
}

// Each measure is rounded up to a whole pixel on its own: the height is the
// rounded ascent and descent, the skip the whole line's, rounded once.
TEST(FontFile, ScalesTheMeasuresToWholePixelsRoundedUp) {
  const FontDesign dejaVu{2048, 1901, -483, 0};
  const struct {
    FontDesign design;
    int size;
    FontMetrics want;
  } cases[] = {
      {dejaVu, 1, {1, 2, 2, 0}},
      {dejaVu, 16, {15, 19, 19, 0}},    // 14.85, 3.77; 18.63
      {dejaVu, 30, {28, 36, 35, 0}},    // 27.85, 7.08; 34.92: the height takes a pixel more than the skip
      {dejaVu, 512, {476, 597, 596, 0}},  // 475.25, 120.75; 596 exactly
      {dejaVu, 2048, {1901, 2384, 2384, 0}},
      {{1000, 800, -200, 90}, 10, {8, 10, 11, 0}},  // the line gap adds to the skip only
      {{1000, 800, 50, 0}, 10, {8, 8, 8, 0}},       // a descender above the baseline takes nothing off
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << ", em " << c.design.unitsPerEm);
    const FontMetrics m = verticalMetrics(c.design, c.size);
    EXPECT_EQ(m.ascent, c.want.ascent);
    EXPECT_EQ(m.height, c.want.height);
    EXPECT_EQ(m.skip, c.want.skip);
    EXPECT_EQ(m.capHeight, 0);
  }
}

}  // namespace
}  // namespace vk
