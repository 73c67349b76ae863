#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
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

// Files a program keeps for itself (the picture cache) in a folder anybody
// may have put things in are never taken through a link: links lead out of
// the folder.
enum class Links { Follow, Refuse };

// A descriptor of `path` open for reading once it is known to be a regular
// file of at most `limit` bytes (its size in `size`), else -1 with `error`
// set. The caller closes it.
int openRegularFile(const std::string& path, std::uint64_t limit, Links links, std::uint64_t& size,
                    std::string& error);

// The whole of a regular file of at most `limit` bytes, read through one
// descriptor that was checked as above; false with `error` as above, or when
// it cannot be read.
bool readRegularFile(const std::string& path, std::uint64_t limit, std::string& data, std::string& error,
                     Links links = Links::Follow);

// Writes all of `data` to `fd`; false on an error.
bool writeAll(int fd, const void* data, size_t size);
// Reads exactly `size` bytes from `fd`; false on an error or an early end.
bool readAll(int fd, void* data, size_t size);

// Puts a file at `path`, whole or not at all: `fill` writes its bytes to a
// new file beside it, created here and now (never through a link, never one
// another writer made), named `path` + "." + a name of its own +
// `partialSuffix`, which is then renamed over `path`. A link at `path` is
// replaced, never followed. False when any of it fails (`fill` among them);
// nothing is left.
bool replaceFile(const std::string& path, const std::string& partialSuffix, const std::function<bool(int fd)>& fill);

}  // namespace vk
