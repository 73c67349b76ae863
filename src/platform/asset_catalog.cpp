#include "platform/asset_catalog.h"

#include <stdexcept>

namespace vk {
namespace {

template <class Spec>
int addTo(std::vector<std::pair<std::string, Spec>>& table,
          std::unordered_map<std::string, int>& index, const std::string& slot, Spec spec,
          const char* what) {
  if (index.count(slot)) throw std::logic_error(std::string("duplicate ") + what + " slot " + slot);
  int id = static_cast<int>(table.size());
  table.emplace_back(slot, std::move(spec));
  index.emplace(slot, id);
  return id;
}

int lookUp(const std::unordered_map<std::string, int>& index, std::string_view slot,
           const char* what) {
  auto it = index.find(std::string(slot));
  if (it == index.end()) throw std::logic_error(std::string("unknown ") + what + " slot " + std::string(slot));
  return it->second;
}

}  // namespace

SpriteId AssetCatalog::addSprite(const std::string& slot, SpriteSpec spec) {
  return addTo(sprites_, spriteIndex_, slot, std::move(spec), "sprite");
}
PictureId AssetCatalog::addPicture(const std::string& slot, PictureSpec spec) {
  return addTo(pictures_, pictureIndex_, slot, std::move(spec), "picture");
}
ClipId AssetCatalog::addClip(const std::string& slot, ClipSpec spec) {
  clipLengths_.push_back(0.0f);
  return addTo(clips_, clipIndex_, slot, std::move(spec), "clip");
}

SpriteId AssetCatalog::sprite(std::string_view slot) const { return lookUp(spriteIndex_, slot, "sprite"); }
PictureId AssetCatalog::picture(std::string_view slot) const { return lookUp(pictureIndex_, slot, "picture"); }
ClipId AssetCatalog::clip(std::string_view slot) const { return lookUp(clipIndex_, slot, "clip"); }

void AssetCatalog::setClipLength(ClipId id, float seconds) { clipLengths_.at(id) = seconds; }
float AssetCatalog::clipLength(ClipId id) const { return clipLengths_.at(id); }

bool AssetCatalog::takeArtSpecs(const AssetCatalog& sized) {
  auto sameSlots = [](const auto& a, const auto& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].first != b[i].first) return false;
    return true;
  };
  if (!sameSlots(sprites_, sized.sprites_) || !sameSlots(pictures_, sized.pictures_)) return false;
  sprites_ = sized.sprites_;
  pictures_ = sized.pictures_;
  return true;
}

}  // namespace vk
