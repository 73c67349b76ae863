#pragma once

#include <string>

#include "platform/text_layout.h"

namespace vk {

// A TrueType font's own vertical measures, in its design units: the `head`
// table's em and the `hhea` table's ascender, descender (below the baseline,
// so 0 or less) and line gap.
struct FontDesign {
  int unitsPerEm = 0;
  int ascender = 0;
  int descender = 0;
  int lineGap = 0;
};

// Reads them from the bytes of a font file; false, with `error` saying what
// is wrong, when it is no TrueType font or lacks either table.
bool readFontDesign(const std::string& bytes, FontDesign& design, std::string& error);

// The font's vertical measures at `size` pixels, each rounded up to a whole
// pixel as the desktop's font library rounds them: the ascent, the height
// (ascent and descent) and the line skip (the whole line's). The cap height
// is the glyph's, which this leaves at 0.
FontMetrics verticalMetrics(const FontDesign& design, int size);

}  // namespace vk
