#pragma once

#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"

namespace vk::sdl {

// Rasters kept on disk between starts, so that a later start reads pixels
// instead of rasterising. A raster's file is named by a hash of all that makes
// it (the SVG text after its substitutions, the pixel size, the rasteriser's
// version and this format's), so a changed picture or screen size is simply
// not found. The folder is outside input: a file is read only when it is a
// regular file (never through a link, never a FIFO waited on) of its
// header's size, naming its key, with a checksum over all of it; every file
// is created anew and renamed into place, never written through a link.
// Every failure (a missing, short, damaged, misplaced or unreadable file, a
// folder that cannot be made or written) is a miss or a skipped write: the
// cache never changes what is drawn and never reports an error.
// Safe to use from several threads at once.
class RasterCache {
 public:
  RasterCache() = default;  // no cache: every read misses, writes do nothing
  explicit RasterCache(std::string dir) : dir_(std::move(dir)) {}

  bool enabled() const { return !dir_.empty(); }
  const std::string& dir() const { return dir_; }

  // `exact`: the raster is brought to exactly w x h; `format`: the order of
  // its pixels, ARGB8888 or ABGR8888.
  static std::string keyOf(const std::string& svg, int w, int h, bool exact,
                           Uint32 format = SDL_PIXELFORMAT_ARGB8888);

  // The raster stored under `key`, its pixels in the order they were written
  // (the key names it) whatever the surface says, if it is there, whole,
  // of about a w x h box (the rasteriser's rounding may add a pixel) and unchanged since it was written; else no surface.
  SurfacePtr read(const std::string& key, int w, int h, bool& opaque) const;
  // Whether a raster of that size is stored under `key`, whole by its length
  // (read checks its pixels).
  bool has(const std::string& key, int w, int h) const;
  // Stores a raster's pixels as they are. The file appears whole or not at
  // all. False when it could not be stored.
  bool write(const std::string& key, const SDL_Surface& surface, bool opaque) const;
  // Removes every raster whose key is not in `keep`, and any partial file a
  // write left behind (one not written for minutes: a newer one is a write
  // under way).
  void prune(const std::vector<std::string>& keep) const;

  // The file of `key` (for tests).
  std::string fileOf(const std::string& key) const;

 private:
  std::string dir_;
};

}  // namespace vk::sdl
