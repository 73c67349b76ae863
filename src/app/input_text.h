#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vk::app {

// Whether `text` is well-formed UTF-8: no stray continuation byte, no
// sequence cut short, no overlong form, no surrogate, nothing above U+10FFFF.
// When it is not, `badAt` is the offset of the first byte that does not fit.
bool isUtf8(std::string_view text, std::size_t& badAt);

// Why `text` (a command-line value or a script line) is refused, or empty
// when it is UTF-8: "not UTF-8 text (byte 0xff at column 3)".
std::string notUtf8(std::string_view text);

// Text fit to print on a terminal: control bytes (C0, DEL, and C1 written as
// UTF-8) and bytes that are not UTF-8 become \xNN; everything else, other
// languages' letters too, is kept. Printing it twice changes nothing more.
std::string printable(std::string_view text);

}  // namespace vk::app
