#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vk::game {

// What a message quotes of text it refuses: its first kMaxEchoedBytes bytes,
// not cutting a UTF-8 sequence, and "..." where the rest was left off, so
// that a line the size of a file makes a message of a line.
constexpr std::size_t kMaxEchoedBytes = 60;

inline std::string echoed(std::string_view text) {
  if (text.size() <= kMaxEchoedBytes) return std::string(text);
  std::size_t cut = kMaxEchoedBytes;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "...";
}

}  // namespace vk::game
