#include "platform/asset_check.h"

#include "platform/asset_catalog.h"
#include "platform/svg_recipe.h"
#include "platform/wav.h"

namespace vk {

bool loadClipLengths(AssetCatalog& assets, const std::string& soundDir, std::string& error) {
  for (ClipId id = 0; id < assets.clipCount(); ++id) {
    float seconds = 0.0f;
    if (!readWavLength(soundDir + "/" + assets.clipSpec(id).file, seconds, error)) return false;
    assets.setClipLength(id, seconds);
  }
  return true;
}

bool checkArt(const AssetCatalog& assets, const std::string& artDir, std::string& error) {
  std::string svg;
  for (SpriteId id = 0; id < assets.spriteCount(); ++id)
    if (!buildSvg(assets.spriteSpec(id).svg, artDir, svg, error)) return false;
  for (PictureId id = 0; id < assets.pictureCount(); ++id)
    if (!buildSvg(assets.pictureSpec(id).svg, artDir, svg, error)) return false;
  return true;
}

}  // namespace vk
