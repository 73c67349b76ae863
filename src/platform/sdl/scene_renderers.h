#pragma once

#include <memory>
#include <string>

#include "platform/renderer.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/video_handles.h"

namespace vk {
class AssetCatalog;
}

namespace vk::sdl {

// A renderer drawing into the window's SDL renderer and presenting each frame.
// Its pictures are rasterised behind the game (see AssetTextures), read from
// and kept in `cacheDir` (empty: no cache).
std::unique_ptr<Renderer> createWindowRenderer(std::shared_ptr<VideoHandles> video, int width, int height,
                                               const AssetCatalog& assets, const std::string& assetDir,
                                               const std::string& cacheDir, StartedRasters started,
                                               std::string& error);

}  // namespace vk::sdl
