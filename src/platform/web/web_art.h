#pragma once

#include <string>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/text_layout.h"

namespace vk::web {

// One picture as the page rasterises it: its SVG text with the recipe's
// substitutions made, the pixels it is rasterised at for the screen, and the
// words drawn into it with the game's font.
struct ArtEntry {
  SvgRecipe recipe;
  bool built = false;
  std::string svg;
  int w = 1;
  int h = 1;
  std::vector<PlacedWords> words;
  std::string wordsJson = "[]";  // the words as laid out, for the key
  // The words composed for the page to draw (JSON), once first asked for.
  bool wordsComposed = false;
  std::string wordsToDraw;
  // Names the raster: a hash of the SVG text, the words and the pixels, so a
  // raster kept from an earlier visit is used only for the same picture.
  std::string key;
};

// Every sprite of the catalog, then every picture: a sprite's art index is
// its id, a picture's the sprite count plus its id. The browser stretches
// for free, so each is rasterised at its `resolution` fraction, as the
// desktop's GPU renderers do.
class WebArt {
 public:
  // Plans every picture's pixels for a screen of screenW x screenH; the SVG
  // text and the key of a picture are built when it is first asked for.
  void plan(const AssetCatalog& assets, const std::string& artDir, int screenW, int screenH);
  // Builds picture `index` if it is not built yet; false, with `error`
  // naming the file, when its recipe cannot be built.
  bool build(int index, std::string& error);
  // Builds every picture not built yet: the asset check.
  bool buildAll(std::string& error);

  // The words of picture `index` composed for the page to draw: JSON of a
  // block each, its lines and where its ink goes in the raster. Composed
  // when first asked for: measuring needs the page's font loaded.
  const std::string& wordsToDraw(int index);

  int count() const { return static_cast<int>(entries_.size()); }
  const ArtEntry* entry(int index) const;
  int spriteArt(SpriteId id) const { return id; }
  int pictureArt(PictureId id) const { return spriteCount_ + id; }

 private:
  std::string artDir_;
  std::vector<ArtEntry> entries_;
  int spriteCount_ = 0;
};

}  // namespace vk::web
