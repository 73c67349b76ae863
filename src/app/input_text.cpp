/*
 * Checks text for well-formed UTF-8 and makes it fit to print. Both jobs walk the text with
 * sequenceAt(), so they agree on what is valid: isUtf8() stops at the first bad byte, while
 * printable() escapes it and goes on.
 */
#include "app/input_text.h"

#include <cstdint>

namespace vk::app {
namespace {

// The length of the UTF-8 sequence at `text[i]`, 0 when it is not a whole,
// well-formed one.
std::size_t sequenceAt(std::string_view text, std::size_t i) {
  // char may be signed, so without the cast bytes from 0x80 up could compare as negative.
  auto byte = [&](std::size_t k) { return static_cast<std::uint8_t>(text[k]); };
  const std::uint8_t lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  // The second byte's range rules out overlong forms, surrogates and code
  // points above U+10FFFF.
  std::uint8_t low = 0x80, high = 0xBF;
  // 0xC0 and 0xC1 are refused below, since they could only start overlong forms.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // E0 80 80 would be an overlong U+0000, and ED A0 80 the surrogate U+D800.
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return 0;
  }
  // Must come before the reads below, which would otherwise run past the end.
  if (text.size() - i < length) return 0;
  if (byte(i + 1) < low || byte(i + 1) > high) return 0;
  for (std::size_t k = 2; k < length; ++k)
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  return length;
}

std::string hexByte(std::uint8_t b) {
  constexpr char kDigits[] = "0123456789abcdef";
  return std::string("\\x") + kDigits[b >> 4] + kDigits[b & 0xF];
}

}  // namespace

bool isUtf8(std::string_view text, std::size_t& badAt) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = sequenceAt(text, i);
    if (n == 0) {
      badAt = i;
      return false;
    }
    i += n;
  }
  return true;
}

std::string notUtf8(std::string_view text) {
  std::size_t at = 0;
  if (isUtf8(text, at)) return {};
  // hexByte() gives \xff; dropping two characters leaves ff. The column counts bytes from 1.
  const std::string byte = hexByte(static_cast<std::uint8_t>(text[at])).substr(2);
  return "not UTF-8 text (byte 0x" + byte + " at column " + std::to_string(at + 1) + ")";
}

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::uint8_t b = static_cast<std::uint8_t>(text[i]);
    const std::size_t n = sequenceAt(text, i);
    // U+0080 ... U+009F, the C1 controls, are C2 80 ... C2 9F.
    const bool c1 = n == 2 && b == 0xC2 && static_cast<std::uint8_t>(text[i + 1]) <= 0x9F;
    if (n == 0 || b < 0x20 || b == 0x7F || c1) {
      // A bad sequence loses one byte at a time: C3 28 prints as \xc3 followed by the intact
      // bracket.
      const std::size_t bytes = c1 ? 2 : 1;
      for (std::size_t k = 0; k < bytes; ++k) out += hexByte(static_cast<std::uint8_t>(text[i + k]));
      i += bytes;
      continue;
    }
    out.append(text.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace vk::app
