#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace vk::synth {

// Writes the file through a temporary beside it, so a failed run never leaves a
// truncated clip behind. Returns an empty string on success, else the reason.
std::string write_file(const std::string& path, const std::vector<std::uint8_t>& bytes);

}  // namespace vk::synth
