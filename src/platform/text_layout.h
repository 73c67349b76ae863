#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/components.h"
#include "platform/text_measure.h"

namespace vk {

// How a label's text is composed into a block, for every renderer: the
// lines stacked and centred, the outline's thickness, the font size's
// clamp, and words fitted into a picture. The backend's font library
// answers the font's measures and draws what is composed here.

// The game's font in an asset folder.
inline std::string fontFile(const std::string& assetDir) { return assetDir + "/fonts/DejaVuSans-Bold.ttf"; }

// The font size a label is drawn at: its own, within 1 ... 512.
int clampedFontSize(int fontSize);
// Outline thickness in pixels at `size`: `outline` is the thickness at size
// 30, scaled, at least one pixel; none when it is 0 or less.
int outlinePixels(int outline, int size);

// The size and outline a label's text is drawn at, in pixels.
struct TextSize {
  int size = 0;
  int outline = 0;
};
TextSize textSize(int fontSize, int outline);

// The font's vertical measures at one size, in whole pixels.
struct FontMetrics {
  int ascent = 0;     // from a line's top down to its baseline
  int height = 0;     // from a line's top to the bottom of its descenders
  int skip = 0;       // from one line's top to the next's
  int capHeight = 0;  // from the baseline up to the top of a capital H
};

// What composing asks of the font.
class FontMeasures {
 public:
  virtual ~FontMeasures() = default;
  virtual FontMetrics metrics(int size) = 0;
  // How far `run` moves the pen at `size`, in pixels (with fractions where
  // the font library has them).
  virtual double advance(const std::string& run, int size) = 0;
};

// A composed block: w x h pixels, lines a line skip apart from its top, each
// centred across it (to the pixel on its left), its text drawn with the pen
// at (x, baseline) and its outline `outline` pixels around that.
struct TextLayout {
  int size = 0;
  int outline = 0;
  int w = 0;  // 0: nothing to draw (no line has text)
  int h = 0;
  struct Word {
    std::size_t begin = 0;  // its bytes in the line's text
    std::size_t end = 0;
    double pen = 0;  // where the pen starts it
    // Where its ink is looked for: between the middles of the spaces around
    // it (the block's edge for the first and last), over its line's rows and
    // the outline around them.
    BlockRect window;
  };
  struct Line {
    std::string text;
    int x = 0;      // the pen's start, the left of the text's advance
    int top = 0;
    int width = 0;  // the text's advance, in whole pixels
    int baseline = 0;
    int capTop = 0;
    std::vector<Word> words;
  };
  std::vector<Line> lines;
};

TextLayout layoutText(const std::string& text, TextSize size, FontMeasures& font);

// Where a block's ink is: the backend finds it in what it draws.
class BlockInk {
 public:
  virtual ~BlockInk() = default;
  virtual BlockRect block() = 0;
  // The ink of one word, within its window.
  virtual BlockRect word(const TextLayout::Line& line, const TextLayout::Word& word) = 0;
};

// The measures the layout and the state dump use; none for an empty block.
TextMetrics measureLayout(const TextLayout& layout, BlockInk& ink);

// The words of a picture, laid out for a raster of rasterW x rasterH pixels
// drawn as a boxW x boxH rectangle: the text sized for the box's smaller
// scale, its box in raster pixels, and how the raster squeezes the box
// (raster pixels a box pixel), which the stretch onto the box gives back.
struct PlacedWords {
  PictureWords words;
  TextSize size;
  float boxX = 0, boxY = 0, boxW = 0, boxH = 0;
  float scaleX = 1, scaleY = 1;
};
std::vector<PlacedWords> placePictureWords(const PictureSpec& spec, int boxW, int boxH, int rasterW, int rasterH);

// Where the words' inked pixels `ink` go in the raster: squeezed as the
// raster is, shrunk (never grown) to fit the box, centred in it; at least
// one pixel each way.
BlockRect fitWords(const PlacedWords& placed, const BlockRect& ink);

}  // namespace vk
