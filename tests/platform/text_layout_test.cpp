// The text composer's rules, which both renderers draw by: the size clamp and
// outline thickness, line stacking and centring, the words' windows, and
// words fitted into a picture.

#include "platform/text_layout.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace vk {
namespace {

// A font whose characters advance by a fixed width each (a space by its own),
// scaled with the size from size 10; its vertical measures are fixed.
class FixedFont : public FontMeasures {
 public:
  double glyph = 6.0;  // at size 10
  double space = 3.5;
  FontMetrics fixed{15, 19, 23, 11};
  std::vector<std::string> asked;

  FontMetrics metrics(int) override { return fixed; }
  double advance(const std::string& run, int size) override {
    asked.push_back(run);
    double w = 0;
    for (char c : run) w += c == ' ' ? space : glyph;
    return w * size / 10.0;
  }
};

// Ink as a table: the whole block's, and each word's as its window, moved in
// by one pixel, so that the test sees which window each word was given.
class WindowInk : public BlockInk {
 public:
  BlockRect block() override { return {1, 2, 3, 4}; }
  BlockRect word(const TextLayout::Line&, const TextLayout::Word& w) override {
    return {w.window.x + 1, w.window.y + 1, w.window.w - 2, w.window.h - 2};
  }
};

TEST(TextSize, ClampsTheSizeAndScalesTheOutlineFromSize30) {
  struct Case {
    int fontSize, outline;
    TextSize want;
  };
  const Case cases[] = {
      {30, 2, {30, 2}},        // the outline is given at size 30
      {60, 1, {60, 2}},        //
      {45, 3, {45, 5}},        // 4.5 rounds up
      {40, 2, {40, 3}},        // 2.67
      {20, 2, {20, 1}},        // 1.33
      {4, 2, {4, 1}},          // never thinner than a pixel
      {30, 0, {30, 0}},        // none stays none
      {30, -3, {30, 0}},       //
      {0, 2, {1, 1}},          // the size is at least 1
      {-40, 2, {1, 1}},        //
      {512, 3, {512, 51}},     // the largest size
      {513, 3, {512, 51}},     // beyond it, the largest
      {INT_MAX, 2, {512, 34}},
      {30, INT_MAX, {30, INT_MAX}},  // a huge outline saturates, never wraps
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "font size " << c.fontSize << ", outline " << c.outline);
    const TextSize got = textSize(c.fontSize, c.outline);
    EXPECT_EQ(got.size, c.want.size);
    EXPECT_EQ(got.outline, c.want.outline);
  }
}

// Lines are a line skip apart from the block's top, an empty line keeping its
// place; each baseline an ascent below its line's top and the outline; the
// block as wide as its widest line with the outline on both sides.
TEST(TextLayout, StacksLinesALineSkipApart) {
  FixedFont font;
  const TextLayout l = layoutText("AB\n\nABCD", {10, 2}, font);
  EXPECT_EQ(l.size, 10);
  EXPECT_EQ(l.outline, 2);
  EXPECT_EQ(l.w, 24 + 2 * 2);
  EXPECT_EQ(l.h, 2 * 23 + 19 + 2 * 2);
  ASSERT_EQ(l.lines.size(), 3u);
  const int tops[] = {0, 23, 46};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(l.lines[i].top, tops[i]);
    EXPECT_EQ(l.lines[i].baseline, tops[i] + 2 + 15);
    EXPECT_EQ(l.lines[i].capTop, tops[i] + 2 + 15 - 11);
  }
  EXPECT_EQ(l.lines[1].text, "");
  EXPECT_EQ(l.lines[1].width, 0);
  EXPECT_TRUE(l.lines[1].words.empty());
}

// Each line's text is centred across the block, to the whole pixel on its
// left; a fractional advance takes the whole pixel it reaches into.
TEST(TextLayout, CentresEachLineToThePixelOnItsLeft) {
  struct Case {
    const char* text;
    int size, outline;
    int w;
    std::vector<int> xs, widths;
  };
  const Case cases[] = {
      {"ABCD\nAB", 10, 0, 24, {0, 6}, {24, 12}},
      {"AB\nA", 15, 0, 18, {0, 4}, {18, 9}},         // an odd difference: half a pixel to the left
      {"ABCD\nAB", 10, 3, 30, {3, 9}, {24, 12}},     // the outline keeps its room on both sides
      {"A\nAAA", 15, 0, 27, {9, 0}, {9, 27}},        // 9 and 27 exactly
      {"A A\nA", 11, 0, 18, {0, 5}, {18, 7}},         // 6.6 + 3.85 + 6.6 = 17.05 takes 18; 6.6 takes 7
      {"AB", 10, 1, 14, {1}, {12}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FixedFont font;
    const TextLayout l = layoutText(c.text, {c.size, c.outline}, font);
    EXPECT_EQ(l.w, c.w);
    ASSERT_EQ(l.lines.size(), c.xs.size());
    for (size_t i = 0; i < c.xs.size(); ++i) {
      EXPECT_EQ(l.lines[i].x, c.xs[i]) << "line " << i;
      EXPECT_EQ(l.lines[i].width, c.widths[i]) << "line " << i;
    }
  }
}

TEST(TextLayout, TextWithNoLineToDrawComposesNothing) {
  for (const char* text : {"", "\n", "\n\n\n"}) {
    SCOPED_TRACE(testing::Message() << '"' << text << '"');
    FixedFont font;
    const TextLayout l = layoutText(text, {30, 2}, font);
    EXPECT_EQ(l.w, 0);
    EXPECT_TRUE(l.lines.empty());
    WindowInk ink;
    const TextMetrics m = measureLayout(l, ink);
    EXPECT_EQ(m.w, 0);
    EXPECT_EQ(m.h, 0);
    EXPECT_TRUE(m.ink.empty());
    EXPECT_TRUE(m.lines.empty());
  }
}

// A word's ink is looked for between the middles of the spaces around it, the
// block's edges for a line's first and last, over its line's rows and the
// outline around them; its pen starts where the line's advance before it ends.
TEST(TextLayout, WordsAreLookedForBetweenTheMiddlesOfTheSpacesAroundThem) {
  struct Word {
    size_t begin, end;
    double pen;
    BlockRect window;
  };
  struct Case {
    const char* text;
    int outline;
    int line;  // the line looked at
    std::vector<Word> words;
  };
  // At size 10 a character advances 6, a space 3.5.
  const Case cases[] = {
      {"AB", 0, 0, {{0, 2, 0, {0, 0, 12, 23}}}},
      // AB ends at 12, CD starts at 15.5: the middle, 13.75, to the pixel below.
      {"AB CD", 0, 0, {{0, 2, 0, {0, 0, 13, 23}}, {3, 5, 15.5, {13, 0, 15, 23}}}},
      // Two spaces, and spaces before and after: the middles lie in the gaps.
      // The advance is 32, the block 36 with the outline: the line starts at 2.
      {" AB  C ", 2, 0, {{1, 3, 2 + 3.5, {0, 0, 2 + 19, 27}}, {5, 6, 2 + 22.5, {21, 0, 36 - 21, 27}}}},
      // The second line's words: its top, its centring.
      // The block is 38 wide, "A B" 15.5, taking 16: it starts at 11.
      {"ABCDEF\nA B", 1, 1, {{0, 1, 11, {0, 23, 11 + 7, 25}}, {2, 3, 11 + 9.5, {18, 23, 38 - 18, 25}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    FixedFont font;
    const TextLayout l = layoutText(c.text, {10, c.outline}, font);
    ASSERT_GT(l.lines.size(), static_cast<size_t>(c.line));
    const TextLayout::Line& line = l.lines[static_cast<size_t>(c.line)];
    ASSERT_EQ(line.words.size(), c.words.size());
    for (size_t k = 0; k < c.words.size(); ++k) {
      SCOPED_TRACE(k);
      const TextLayout::Word& got = line.words[k];
      const Word& want = c.words[k];
      EXPECT_EQ(got.begin, want.begin);
      EXPECT_EQ(got.end, want.end);
      EXPECT_DOUBLE_EQ(got.pen, want.pen);
      EXPECT_EQ(got.window.x, want.window.x);
      EXPECT_EQ(got.window.y, want.window.y);
      EXPECT_EQ(got.window.w, want.window.w);
      EXPECT_EQ(got.window.h, want.window.h);
    }
  }
}

// The measures hand on the layout's bands and each word's ink, found in the
// word's own window, line by line.
TEST(TextLayout, MeasuresTakeEachWordsInkFromItsWindow) {
  FixedFont font;
  const TextLayout l = layoutText("AB CD\nEF", {10, 1}, font);
  WindowInk ink;
  const TextMetrics m = measureLayout(l, ink);
  EXPECT_EQ(m.w, l.w);
  EXPECT_EQ(m.h, l.h);
  EXPECT_EQ(m.ink.x, 1);
  EXPECT_EQ(m.ink.h, 4);
  ASSERT_EQ(m.lines.size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.lines[i].capTop, l.lines[i].capTop);
    EXPECT_EQ(m.lines[i].baseline, l.lines[i].baseline);
    ASSERT_EQ(m.lines[i].words.size(), l.lines[i].words.size());
    for (size_t k = 0; k < m.lines[i].words.size(); ++k) {
      EXPECT_EQ(m.lines[i].words[k].x, l.lines[i].words[k].window.x + 1);
      EXPECT_EQ(m.lines[i].words[k].y, l.lines[i].words[k].window.y + 1);
    }
  }
}

PictureSpec plate(std::vector<PictureWords> words) {
  return PictureSpec{{"plate.svg", {}}, {400, 200}, std::move(words)};
}

PictureWords words(const char* text, float fontSize, int outline = 2) {
  PictureWords w;
  w.text = text;
  w.box = {50, 40, 300, 100};
  w.fontSize = fontSize;
  w.outline = outline;
  return w;
}

// The words are sized for the box's smaller scale; their box follows the
// box's scale each way, and the raster's squeeze.
TEST(PictureWordsLayout, SizesForTheSmallerScaleAndPlacesTheBoxInRasterPixels) {
  struct Case {
    int boxW, boxH, rasterW, rasterH;
    TextSize size;
    float x, y, w, h, scaleX, scaleY;
  };
  const Case cases[] = {
      {400, 200, 400, 200, {40, 3}, 50, 40, 300, 100, 1, 1},
      {800, 200, 800, 200, {40, 3}, 100, 40, 600, 100, 1, 1},   // stretched across: the height's scale
      {800, 600, 800, 600, {80, 5}, 100, 120, 600, 300, 1, 1},  // 2 across, 3 up: the size doubles
      {800, 400, 400, 200, {80, 5}, 50, 40, 300, 100, 0.5f, 0.5f},  // drawn at half the pixels
      {400, 200, 200, 200, {40, 3}, 25, 40, 150, 100, 0.5f, 1},     // squeezed across
      {40, 20, 40, 20, {4, 1}, 5, 4, 30, 10, 1, 1},
      {40000, 20000, 40000, 20000, {512, 34}, 5000, 4000, 30000, 10000, 1, 1},  // the clamp
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.boxW << "x" << c.boxH << " in " << c.rasterW << "x" << c.rasterH);
    const std::vector<PlacedWords> placed =
        placePictureWords(plate({words("GO", 40)}), c.boxW, c.boxH, c.rasterW, c.rasterH);
    ASSERT_EQ(placed.size(), 1u);
    const PlacedWords& p = placed[0];
    EXPECT_EQ(p.words.text, "GO");
    EXPECT_EQ(p.size.size, c.size.size);
    EXPECT_EQ(p.size.outline, c.size.outline);
    EXPECT_FLOAT_EQ(p.boxX, c.x);
    EXPECT_FLOAT_EQ(p.boxY, c.y);
    EXPECT_FLOAT_EQ(p.boxW, c.w);
    EXPECT_FLOAT_EQ(p.boxH, c.h);
    EXPECT_FLOAT_EQ(p.scaleX, c.scaleX);
    EXPECT_FLOAT_EQ(p.scaleY, c.scaleY);
  }
}

TEST(PictureWordsLayout, AShapelessPictureOrBoxHasNoWords) {
  const PictureSpec spec = plate({words("A", 20), words("B", 30)});
  EXPECT_EQ(placePictureWords(spec, 400, 200, 400, 200).size(), 2u);
  EXPECT_TRUE(placePictureWords(spec, 0, 200, 400, 200).empty());
  EXPECT_TRUE(placePictureWords(spec, 400, -1, 400, 200).empty());
  PictureSpec flat = spec;
  flat.referenceSize = {400, 0};
  EXPECT_TRUE(placePictureWords(flat, 400, 200, 400, 200).empty());
}

// The ink keeps its shape: at its size where it fits, else shrunk to the
// box's tighter side, centred in the box; the raster's squeeze applies first.
TEST(PictureWordsLayout, FitsTheInkIntoItsBoxCentred) {
  struct Case {
    const char* what;
    float x, y, w, h, scaleX, scaleY;
    BlockRect ink, want;
  };
  const Case cases[] = {
      {"fits", 50, 40, 300, 100, 1, 1, {3, 4, 100, 40}, {150, 70, 100, 40}},
      {"fits exactly", 50, 40, 300, 100, 1, 1, {0, 0, 300, 100}, {50, 40, 300, 100}},
      {"too wide", 50, 40, 300, 100, 1, 1, {0, 0, 600, 50}, {50, 78, 300, 25}},
      {"too tall", 50, 40, 300, 100, 1, 1, {0, 0, 100, 200}, {175, 40, 50, 100}},
      {"odd room: half a pixel rounds away", 0, 0, 101, 11, 1, 1, {0, 0, 20, 10}, {41, 1, 20, 10}},
      {"squeezed across", 25, 40, 150, 100, 0.5f, 1, {0, 0, 100, 40}, {75, 70, 50, 40}},
      {"squeezed and too wide", 25, 40, 150, 100, 0.5f, 1, {0, 0, 600, 50}, {25, 78, 150, 25}},
      {"never below a pixel", 0, 0, 10, 10, 1, 1, {0, 0, 1000, 1}, {0, 5, 10, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlacedWords p;
    p.boxX = c.x;
    p.boxY = c.y;
    p.boxW = c.w;
    p.boxH = c.h;
    p.scaleX = c.scaleX;
    p.scaleY = c.scaleY;
    const BlockRect got = fitWords(p, c.ink);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.w, c.want.w);
    EXPECT_EQ(got.h, c.want.h);
  }
}

}  // namespace
}  // namespace vk
