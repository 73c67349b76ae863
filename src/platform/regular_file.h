#pragma once

#include <cstdint>
#include <string>

namespace vk {

// The largest asset file the game reads: its biggest are a few hundred
// kilobytes, so a file beyond this is not one of them.
constexpr std::uint64_t kMaxAssetBytes = std::uint64_t{64} << 20;

// Whether `path` is a regular file of at most `limit` bytes. Links are
// followed (an asset folder may be links to the build's files), but what they
// lead to must be a regular file: a FIFO would hold the game up for good and
// /dev/zero never ends. The check opens without blocking and never reads.
// Else `error` names the path and says what it is.
bool isRegularFileWithin(const std::string& path, std::uint64_t limit, std::string& error);

// The whole of a regular file of at most `limit` bytes, read through one
// descriptor that was checked as above; false with `error` as above, or when
// it cannot be read.
bool readRegularFile(const std::string& path, std::uint64_t limit, std::string& data, std::string& error);

}  // namespace vk
