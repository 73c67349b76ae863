#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/asset_ids.h"
#include "platform/components.h"
#include "platform/geometry.h"

namespace vk {

// How to build one picture from an SVG file of the art folder: the file and
// the text substitutions applied to it (template tokens such as "{{BODY}}").
struct SvgRecipe {
  std::string file;
  std::vector<std::pair<std::string, std::string>> substitutions;
};

// Lengths cut from each side of a picture, in fractions of its own width
// (left, right) and height (top, bottom).
struct Insets {
  float left = 0.0f;
  float top = 0.0f;
  float right = 0.0f;
  float bottom = 0.0f;
};

// A sprite drawn in the world. Its size and the position of its centre
// relative to the object's origin are in the object's own units (the object's
// scale turns them into world units).
struct SpriteSpec {
  SvgRecipe svg;
  Vec2 size{1.0f, 1.0f};
  Vec2 centre{0.0f, 0.0f};
  // The object scale the sprite is usually drawn at; pictures are rasterised
  // for it so that they are crisp.
  float rasterScale = 1.0f;
  // Below 1 the picture is rasterised at that fraction of its drawn size and
  // stretched when drawn: sharpness traded for memory and start-up time where
  // a GPU stretches for free. A renderer without a GPU may ignore it.
  float resolution = 1.0f;
  // Where a label that lies on this sprite may put its text.
  Insets textArea{};
};

// Words drawn into a picture with the game's font when it is rasterised (SVG
// text is not rendered): centred on their inked shape in a box of the
// picture's reference pixels, x and y from its top-left corner, and shrunk
// where they would not fit it. They keep their shape on a screen whose
// aspect stretches the picture.
struct PictureWords {
  std::string text;
  PixelRect box;
  float fontSize = 16.0f;  // reference pixels
  Colour colour;
  Colour outlineColour{20, 24, 32, 255};
  int outline = 2;  // as a label's
};

// How a screen picture is drawn on its image's rectangle.
enum class PictureFit {
  // Stretched over the whole rectangle, whatever its shape.
  Stretch,
  // As large as fits inside the rectangle at the picture's own aspect ratio,
  // placed by the image's alignment (centred unless it says otherwise).
  Inside,
  // Covering the whole rectangle at the picture's own aspect ratio; what
  // overhangs the rectangle is cut off evenly on both sides.
  Cover,
  // A panel of any size: the corners (the `frame` insets) are drawn at the
  // screen's height scale, the edges between them stretched along their
  // length only, the middle stretched both ways.
  Frame,
};

// A screen picture; its reference size (pixels on the 480 x 800 screen) sets
// the size it is rasterised at, scaled to the real screen. Every fit but
// Stretch keeps the picture's shape, so its SVG must have the reference
// size's aspect ratio.
struct PictureSpec {
  SvgRecipe svg;
  Vec2 referenceSize{480.0f, 800.0f};
  std::vector<PictureWords> words{};
  PictureFit fit = PictureFit::Stretch;
  Insets frame{};     // for PictureFit::Frame: the corners
  Insets textArea{};  // where a label that lies on this picture may put its text
  // When set, the pixels of the screen the picture is rasterised for, in place
  // of its reference size scaled to the screen: for a picture whose
  // rectangle the scene works out from more than the screen's two scales.
  Vec2 pixels{0.0f, 0.0f};
  // As a sprite's: below 1, rasterised at that fraction of its drawn size and
  // stretched by the GPU. The software renderer ignores it.
  float resolution = 1.0f;
};

struct ClipSpec {
  std::string file;  // in the sound folder
};

// Every sprite, picture and clip slot the scene uses, by name.
class AssetCatalog {
 public:
  SpriteId addSprite(const std::string& slot, SpriteSpec spec);
  PictureId addPicture(const std::string& slot, PictureSpec spec);
  ClipId addClip(const std::string& slot, ClipSpec spec);

  // Look-ups by slot name; an unknown name is a programming error and throws.
  SpriteId sprite(std::string_view slot) const;
  PictureId picture(std::string_view slot) const;
  ClipId clip(std::string_view slot) const;

  const std::string& spriteName(SpriteId id) const { return sprites_.at(id).first; }
  const std::string& pictureName(PictureId id) const { return pictures_.at(id).first; }
  const std::string& clipName(ClipId id) const { return clips_.at(id).first; }
  const SpriteSpec& spriteSpec(SpriteId id) const { return sprites_.at(id).second; }
  const PictureSpec& pictureSpec(PictureId id) const { return pictures_.at(id).second; }
  const ClipSpec& clipSpec(ClipId id) const { return clips_.at(id).second; }

  int spriteCount() const { return static_cast<int>(sprites_.size()); }
  int pictureCount() const { return static_cast<int>(pictures_.size()); }
  int clipCount() const { return static_cast<int>(clips_.size()); }

  // Takes the sprites' and pictures' specs of `sized`, a catalog of the same
  // slots registered for another screen; false, changing nothing, when its
  // slots are not these.
  bool takeArtSpecs(const AssetCatalog& sized);

  // Clip lengths in seconds at pitch 1, filled in when the clips are read.
  void setClipLength(ClipId id, float seconds);
  float clipLength(ClipId id) const;

 private:
  template <class Spec>
  using Table = std::vector<std::pair<std::string, Spec>>;

  Table<SpriteSpec> sprites_;
  Table<PictureSpec> pictures_;
  Table<ClipSpec> clips_;
  std::unordered_map<std::string, int> spriteIndex_, pictureIndex_, clipIndex_;
  std::vector<float> clipLengths_;
};

}  // namespace vk
