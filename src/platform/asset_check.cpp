#include "platform/asset_check.h"

#include <cmath>
#include <sstream>

#include "platform/asset_catalog.h"
#include "platform/ogg_vorbis.h"
#include "platform/svg_recipe.h"
#include "platform/wav.h"

namespace vk {

bool readClipLength(const std::string& path, float& seconds, std::string& error) {
  if (!isOggVorbisFile(path)) return readWavLength(path, seconds, error);
  OggVorbisFacts facts;
  if (!readOggVorbisFacts(path, facts, error)) return false;
  seconds = facts.seconds();
  return true;
}

bool loadClipLengths(AssetCatalog& assets, const std::string& soundDir, std::string& error) {
  for (ClipId id = 0; id < assets.clipCount(); ++id) {
    float seconds = 0.0f;
    if (!readClipLength(soundDir + "/" + assets.clipSpec(id).file, seconds, error)) return false;
    assets.setClipLength(id, seconds);
  }
  return true;
}

bool checkArt(const AssetCatalog& assets, const std::string& artDir, std::string& error) {
  std::string svg;
  for (SpriteId id = 0; id < assets.spriteCount(); ++id)
    if (!buildSvg(assets.spriteSpec(id).svg, artDir, svg, error)) return false;
  for (PictureId id = 0; id < assets.pictureCount(); ++id) {
    const PictureSpec& spec = assets.pictureSpec(id);
    if (!buildSvg(spec.svg, artDir, svg, error)) return false;
    if (spec.fit == PictureFit::Stretch) continue;
    // A picture drawn at its own shape is laid out by its reference size.
    float w = 0.0f, h = 0.0f;
    const Vec2 ref = spec.referenceSize;
    if (!svgSize(svg, w, h) || ref.x <= 0.0f || ref.y <= 0.0f || std::fabs((w / h) / (ref.x / ref.y) - 1.0f) > 0.01f) {
      std::ostringstream says;
      says << artDir << "/" << spec.svg.file << " is " << w << " x " << h << ", not of the shape of its picture "
           << assets.pictureName(id) << " (" << ref.x << " x " << ref.y << ")";
      error = says.str();
      return false;
    }
  }
  return true;
}

}  // namespace vk
