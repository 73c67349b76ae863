#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/sdl/svg_raster.h"

namespace vk::sdl {

struct RasterJob {
  const SvgRecipe* recipe = nullptr;
  int w = 0;
  int h = 0;
};

// Rasterises the jobs on worker threads and hands each finished raster to
// `take`, on the calling thread and in the jobs' order (textures can only be
// made there). The pixels under way are held to a budget, so memory stays
// close to that of rasterising one by one. A raster that failed reaches `take` without
// a surface and with its error. Stops at the first that `take` refuses; false
// then.
bool rasteriseAll(const std::vector<RasterJob>& jobs, const std::string& artDir,
                  const std::function<bool(size_t index, Raster& raster)>& take);

}  // namespace vk::sdl
