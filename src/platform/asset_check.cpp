#include "platform/asset_check.h"

#include "platform/asset_catalog.h"
#include "platform/ogg_vorbis.h"
#include "platform/svg_recipe.h"
#include "platform/wav.h"

namespace vk {

bool loadClipLengths(AssetCatalog& assets, const std::string& soundDir, std::string& error) {
  for (ClipId id = 0; id < assets.clipCount(); ++id) {
    const std::string path = soundDir + "/" + assets.clipSpec(id).file;
    float seconds = 0.0f;
    if (isOggVorbisFile(path)) {
      OggVorbisFacts facts;
      if (!readOggVorbisFacts(path, facts, error)) return false;
      seconds = facts.seconds();
    } else if (!readWavLength(path, seconds, error)) {
      return false;
    }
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
