#include "platform/sdl/raster_cache.h"

#include <SDL_image.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <iomanip>
#include <sstream>
#include <system_error>
#include <unordered_set>

#include "platform/regular_file.h"

namespace vk::sdl {
namespace {

namespace fs = std::filesystem;

constexpr char kMagic[8] = {'V', 'K', 'R', 'A', 'S', 'T', 'E', 'R'};
// Raised whenever the file's layout or the way a raster is made changes, so
// that no start reads what an older program made. 2: the empty row or column
// of SDL_image's rounding is cut off rather than stretched in. 3: the file
// names its key, and the checksum covers the header.
constexpr std::uint32_t kVersion = 3;
constexpr const char* kSuffix = ".raster";
constexpr const char* kPartial = ".partial";
// A write takes far less; a partial file older than this is a leftover.
constexpr std::chrono::minutes kPartialLeftBehind{10};
constexpr size_t kKeyBytes = 32;

// 64 bytes before the pixels, every number little-endian as this machine's.
// The checksum covers everything before it and the pixels, so a flipped
// opacity word is found as a flipped pixel is; the key says which picture the
// file holds, so a file under another's name is found too.
struct Header {
  char magic[8];
  std::uint32_t version;
  std::uint32_t w;
  std::uint32_t h;
  std::uint32_t opaque;
  char key[kKeyBytes];
  std::uint64_t checksum;
};
static_assert(sizeof(Header) == 64, "the header is written as it lies in memory");
constexpr size_t kChecked = offsetof(Header, checksum);

// The rasteriser keeps a picture's shape within its box, rounding its sides,
// so a raster may be a pixel or so off the box either way.
constexpr std::uint32_t kMaxSide(int box) { return static_cast<std::uint32_t>(box) + 2u; }

std::uint64_t fnv1a(const void* data, size_t size, std::uint64_t h = 0xcbf29ce484222325ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}

// A checksum of the header and the pixels fast enough to run over every
// raster read: eight bytes at a time, each folded in with a multiply, so a
// changed or moved word changes it.
std::uint64_t checksumOf(const Header& header, const SDL_Surface& s) {
  std::uint64_t h = fnv1a(&header, kChecked, 0x9e3779b97f4a7c15ull);
  const size_t rowBytes = static_cast<size_t>(s.w) * 4u;
  for (int y = 0; y < s.h; ++y) {
    const auto* row = static_cast<const unsigned char*>(s.pixels) + static_cast<size_t>(y) * s.pitch;
    size_t x = 0;
    for (; x + 8 <= rowBytes; x += 8) {
      std::uint64_t word;
      std::memcpy(&word, row + x, 8);
      h = (h ^ word) * 0xff51afd7ed558ccdull;
      h ^= h >> 29;
    }
    for (; x < rowBytes; ++x) h = (h ^ row[x]) * 0x100000001b3ull;
  }
  return h;
}

// The key as the header holds it: its first 32 bytes, zero-padded.
void keyField(const std::string& key, char (&field)[kKeyBytes]) {
  std::memset(field, 0, kKeyBytes);
  std::memcpy(field, key.data(), std::min(key.size(), kKeyBytes));
}

struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// The file of `key` opened, with its header, when it is a regular file (never
// through a link, never a FIFO waited on) of exactly the header's size, for
// this key and within a w x h box.
bool openRaster(const std::string& path, const std::string& key, int w, int h, Fd& f, Header& header) {
  std::uint64_t size = 0;
  std::string error;
  const std::uint64_t largest = sizeof(Header) + std::uint64_t{kMaxSide(w)} * kMaxSide(h) * 4u;
  f.fd = openRegularFile(path, largest, Links::Refuse, size, error);
  char expected[kKeyBytes];
  keyField(key, expected);
  return f.fd >= 0 && readAll(f.fd, &header, sizeof header) &&
         std::memcmp(header.magic, kMagic, sizeof kMagic) == 0 && header.version == kVersion && header.w != 0 &&
         header.w <= kMaxSide(w) && header.h != 0 && header.h <= kMaxSide(h) && header.opaque <= 1 &&
         std::memcmp(header.key, expected, kKeyBytes) == 0 &&
         size == sizeof(Header) + std::uint64_t{header.w} * header.h * 4u;
}

}  // namespace

std::string RasterCache::keyOf(const std::string& svg, int w, int h, bool exact, Uint32 format) {
  std::ostringstream extra;
  // Another SDL_image may rasterise the same text otherwise.
  const SDL_version* image = IMG_Linked_Version();
  extra << '|' << w << 'x' << h << (exact ? "|exact" : "") << (format == SDL_PIXELFORMAT_ABGR8888 ? "|abgr" : "")
        << "|v" << kVersion << "|img" << int(image->major) << '.' << int(image->minor) << '.' << int(image->patch);
  const std::string tail = extra.str();
  // Two hashes with different seeds: 128 bits, so two pictures never share a name.
  const std::uint64_t a = fnv1a(tail.data(), tail.size(), fnv1a(svg.data(), svg.size()));
  const std::uint64_t b = fnv1a(svg.data(), svg.size(), fnv1a(tail.data(), tail.size(), 0x84222325cbf29ce4ull));
  std::ostringstream key;
  key << std::hex << std::setfill('0') << std::setw(16) << a << std::setw(16) << b;
  return key.str();
}

std::string RasterCache::fileOf(const std::string& key) const { return dir_ + "/" + key + kSuffix; }

bool RasterCache::has(const std::string& key, int w, int h) const {
  if (!enabled() || w <= 0 || h <= 0) return false;
  Fd f;
  Header header{};
  return openRaster(fileOf(key), key, w, h, f, header);
}

SurfacePtr RasterCache::read(const std::string& key, int w, int h, bool& opaque) const {
  if (!enabled() || w <= 0 || h <= 0) return nullptr;
  Fd f;
  Header header{};
  if (!openRaster(fileOf(key), key, w, h, f, header)) return nullptr;
  w = static_cast<int>(header.w);
  h = static_cast<int>(header.h);
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return nullptr;
  const size_t rowBytes = static_cast<size_t>(w) * 4u;
  auto* pixels = static_cast<unsigned char*>(s->pixels);
  if (static_cast<size_t>(s->pitch) == rowBytes) {
    if (!readAll(f.fd, pixels, rowBytes * static_cast<size_t>(h))) return nullptr;
  } else {
    for (int y = 0; y < h; ++y)
      if (!readAll(f.fd, pixels + static_cast<size_t>(y) * s->pitch, rowBytes)) return nullptr;
  }
  // Nothing may follow the pixels: a longer file is not the one written.
  unsigned char more;
  if (::read(f.fd, &more, 1) != 0 || checksumOf(header, *s) != header.checksum) return nullptr;
  opaque = header.opaque == 1;
  return s;
}

bool RasterCache::write(const std::string& key, const SDL_Surface& s, bool opaque) const {
  if (!enabled() || s.w <= 0 || s.h <= 0 || s.format->BytesPerPixel != 4) return false;
  std::error_code ec;
  fs::create_directories(dir_, ec);
  Header header{};
  std::memcpy(header.magic, kMagic, sizeof kMagic);
  header.version = kVersion;
  header.w = static_cast<std::uint32_t>(s.w);
  header.h = static_cast<std::uint32_t>(s.h);
  header.opaque = opaque ? 1u : 0u;
  keyField(key, header.key);
  header.checksum = checksumOf(header, s);
  const size_t rowBytes = static_cast<size_t>(s.w) * 4u;
  // A file of its own for each writer, made anew, so two starts writing the
  // same raster never mix their bytes and nothing planted at a name the cache
  // writes is written through; the rename then puts a whole file in place.
  return replaceFile(fileOf(key), kPartial, [&](int fd) {
    if (!writeAll(fd, &header, sizeof header)) return false;
    if (static_cast<size_t>(s.pitch) == rowBytes) return writeAll(fd, s.pixels, rowBytes * static_cast<size_t>(s.h));
    for (int y = 0; y < s.h; ++y)
      if (!writeAll(fd, static_cast<const unsigned char*>(s.pixels) + static_cast<size_t>(y) * s.pitch, rowBytes))
        return false;
    return true;
  });
}

void RasterCache::prune(const std::vector<std::string>& keep) const {
  if (!enabled()) return;
  std::unordered_set<std::string> kept;
  for (const std::string& k : keep) kept.insert(k + kSuffix);
  std::error_code ec;
  for (fs::directory_iterator it(dir_, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    const auto endsWith = [&](const std::string& tail) {
      return name.size() >= tail.size() && name.compare(name.size() - tail.size(), tail.size(), tail) == 0;
    };
    // Only the cache's own files: whatever else the folder holds stays. A
    // partial file is left behind only once nothing has written it for a
    // while: a newer one is a write under way, here or in another start.
    std::error_code removeError;
    if (endsWith(kSuffix) && !kept.count(name)) {
      fs::remove(it->path(), removeError);
    } else if (endsWith(kPartial)) {
      const fs::file_time_type written = fs::last_write_time(it->path(), removeError);
      if (!removeError && written < fs::file_time_type::clock::now() - kPartialLeftBehind)
        fs::remove(it->path(), removeError);
    }
  }
}

}  // namespace vk::sdl
