#include "platform/font_file.h"

#include <cstdint>

namespace vk {
namespace {

unsigned u16(const std::string& b, size_t at) {
  return static_cast<unsigned>(static_cast<unsigned char>(b[at])) << 8 | static_cast<unsigned char>(b[at + 1]);
}
int s16(const std::string& b, size_t at) { return static_cast<std::int16_t>(u16(b, at)); }
std::uint32_t u32(const std::string& b, size_t at) { return std::uint32_t{u16(b, at)} << 16 | u16(b, at + 2); }

// A whole-pixel ceiling of size * units / em, for units of either sign.
int scaledUp(int size, int units, int em) {
  const long long n = static_cast<long long>(size) * units;
  return static_cast<int>(n >= 0 ? (n + em - 1) / em : -((-n) / em));
}

}  // namespace

bool readFontDesign(const std::string& bytes, FontDesign& design, std::string& error) {
  if (bytes.size() < 12 || (u32(bytes, 0) != 0x00010000u && bytes.compare(0, 4, "true") != 0)) {
    error = "not a TrueType font";
    return false;
  }
  const unsigned tables = u16(bytes, 4);
  size_t head = 0, hhea = 0;
  for (unsigned i = 0; i < tables; ++i) {
    const size_t entry = 12 + 16 * static_cast<size_t>(i);
    if (entry + 16 > bytes.size()) break;
    const std::uint32_t offset = u32(bytes, entry + 8), length = u32(bytes, entry + 12);
    if (offset > bytes.size() || length > bytes.size() - offset) continue;
    if (bytes.compare(entry, 4, "head") == 0 && length >= 54) head = offset;
    if (bytes.compare(entry, 4, "hhea") == 0 && length >= 36) hhea = offset;
  }
  if (head == 0 || hhea == 0) {
    error = head == 0 ? "the font has no head table" : "the font has no hhea table";
    return false;
  }
  FontDesign d;
  d.unitsPerEm = static_cast<int>(u16(bytes, head + 18));
  d.ascender = s16(bytes, hhea + 4);
  d.descender = s16(bytes, hhea + 6);
  d.lineGap = s16(bytes, hhea + 8);
  if (d.unitsPerEm < 16) {
    error = "the font's em is " + std::to_string(d.unitsPerEm) + " units";
    return false;
  }
  design = d;
  return true;
}

FontMetrics verticalMetrics(const FontDesign& design, int size) {
  FontMetrics m;
  if (design.unitsPerEm <= 0) return m;
  const int em = design.unitsPerEm;
  m.ascent = scaledUp(size, design.ascender, em);
  m.height = m.ascent + scaledUp(size, -design.descender, em);
  m.skip = scaledUp(size, design.ascender - design.descender + design.lineGap, em);
  return m;
}

}  // namespace vk
