#pragma once

#include <string>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/screen_layout.h"
#include "platform/sdl/label_text.h"
#include "platform/sdl/sdl_handles.h"

namespace vk::sdl {

// One rasterised picture. An opaque one (no pixel with any transparency) can
// be copied without blending, which the software renderer does far faster.
struct Art {
  TexturePtr texture;
  int w = 0;
  int h = 0;
  bool opaque = false;
};

// Every sprite and picture of a catalog rasterised from its SVG for one screen
// and kept as textures (the rasterised surfaces are freed at once).
class AssetTextures {
 public:
  // False, with `error` naming the file, when a picture cannot be built.
  // Words of pictures are drawn with `text`'s font.
  bool load(SDL_Renderer* renderer, const AssetCatalog& assets, const std::string& artDir,
            int screenW, int screenH, LabelText& text, std::string& error);

  // nullptr for kNoAsset or an unknown id.
  const Art* sprite(SpriteId id) const { return valid(id, sprites_) ? &sprites_[id] : nullptr; }
  const Art* picture(PictureId id) const { return valid(id, pictures_) ? &pictures_[id] : nullptr; }

 private:
  static bool valid(int id, const std::vector<Art>& v) {
    return id >= 0 && static_cast<size_t>(id) < v.size();
  }

  std::vector<Art> sprites_;
  std::vector<Art> pictures_;
};

}  // namespace vk::sdl
