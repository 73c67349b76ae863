#pragma once

// Where every screen item is drawn: the rule that fits pictures into their
// rectangles at their own shape, keeps labels on their plates and sets word
// plates under their words. The renderer draws by it and the state dump
// reports it, so both tell the same.

#include <unordered_map>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/components.h"
#include "platform/geometry.h"
#include "platform/text_measure.h"

namespace vk {

class GameObject;
class Scene;
struct Camera;

// What the layout needs of a picture or a sprite, copied out of the catalog
// so that drawing does not depend on the catalog's lifetime.
struct PictureShape {
  Vec2 referenceSize{480.0f, 800.0f};
  PictureFit fit = PictureFit::Stretch;
  Insets frame{};
  Insets textArea{};
  Vec2 pixels{};
};
struct SpriteShape {
  Vec2 size;
  Vec2 centre;
  Insets textArea{};
};

class ArtShapes {
 public:
  ArtShapes() = default;
  explicit ArtShapes(const AssetCatalog& assets);
  // nullptr for kNoAsset or an unknown id.
  const PictureShape* picture(PictureId id) const;
  const SpriteShape* sprite(SpriteId id) const;

 private:
  std::vector<PictureShape> pictures_;
  std::vector<SpriteShape> sprites_;
};

struct PixelSize {
  int w = 0;
  int h = 0;
};

// The screen's height over the reference screen's: the scale of labels' font
// sizes, of the world and of frames' corners.
inline float heightScale(int screenH) { return static_cast<float>(screenH) / 800.0f; }

// The pixels a picture is rasterised at for a screen. A stretched picture is
// rasterised for its reference size scaled to the screen; one that keeps its
// shape exactly at the size it is drawn at on that rectangle (Inside), at
// the size that covers it (Cover), or whole at the height scale (Frame).
PixelSize rasterSize(const PictureShape& shape, int screenW, int screenH);

// Where a picture is drawn when its image lies on `slot` (whole pixels, y up
// from the screen's bottom-left corner). A Cover picture's rectangle is the
// whole picture's, overhanging the slot.
PixelRect fitPicture(const PictureShape& shape, const PixelRect& slot, Vec2 align, int screenW, int screenH);

// Where the camera's world lies on a screen: world units to pixels, and the
// pixel (from the bottom-left corner) under the camera's centre. The world
// fills the screen's height, or, on a screen tall enough for the camera's
// least width to apply and where that would show less than it, the least
// width across in a band at the bottom of the screen, as high as the
// camera's height; the strip above it is the scene's.
struct WorldView {
  double ppu = 1.0;
  double centreX = 0.0, centreY = 0.0;
  double bandHeight = 0.0;  // pixels, from the bottom edge
};
WorldView worldView(const Camera& camera, int screenW, int screenH);

// A sprite's rectangle on the screen before its turn (pixels, y up from the
// bottom-left corner): its centre where the transform and the camera put it.
PixelRect spriteRect(const Transform& t, const SpriteShape& shape, const Camera& camera, int screenW, int screenH);

// Whether the object shows anything: its screen image, its label (with text)
// or its sprite.
bool showsAnything(const GameObject& o);

// The part of the screen's width kept clear at each side by labels.
constexpr float kLabelMargin = 0.02f;

// Where a label's ink lands.
struct LabelPlacement {
  bool drawn = false;
  PixelRect rect;      // the inked pixels on the screen: whole pixels, y up
  BlockRect source;    // the same pixels in the text block
  float scale = 1.0f;  // the drawn size over the font size
  PixelRect box;       // what the ink was kept inside: its plate's text area and the screen
  // Where a point of the text block (x right, y down from its top-left
  // corner) lands on the screen, y up.
  Vec2 toScreen(float blockX, float blockY) const;
};

// Places a label's ink with its pivot at its anchor and offset, at its font
// size unless that overhangs `box`: then shrunk about the pivot until it fits.
LabelPlacement placeLabel(const TextLabel& label, const TextMetrics& metrics, const PixelRect& box, int screenW,
                          int screenH);

class ScreenLayout {
 public:
  struct Image {
    bool drawn = false;
    PixelRect rect;  // where the picture is drawn
  };

  // Works out where everything shown on the screen is drawn, measuring the
  // shown labels' text with `text`.
  void update(const Scene& scene, const ArtShapes& art, TextMeasure& text, int screenW, int screenH);

  // For objects of the scene last updated; an object without the component
  // is not drawn.
  const Image& image(const GameObject& o) const;
  const LabelPlacement& label(const GameObject& o) const;
  const TextMetrics& metrics(const GameObject& o) const;
  // A plate's rectangle: its drawn screen image, else its shown sprite's.
  bool plateRect(const GameObject& o, PixelRect& rect) const;
  // Where a label that lies on the object may put its text; false when the
  // object shows no picture.
  bool textArea(const GameObject& o, PixelRect& area) const;

 private:
  size_t indexOf(const GameObject& o) const;
  void placeWordPlate(const GameObject& o, const ArtShapes& art);
  void matchWordPlates();

  // A word plate as placed: its word's centre, to size it again.
  struct Placed {
    size_t index;
    const GameObject* label;
    int line;
    Vec2 centre;
    PixelRect band;
  };
  std::vector<Placed> wordPlates_;

  const Scene* scene_ = nullptr;
  const ArtShapes* art_ = nullptr;
  int w_ = 0, h_ = 0;
  std::vector<const GameObject*> order_;  // the objects the index was made for
  std::unordered_map<const GameObject*, size_t> index_;
  std::vector<Image> images_;
  std::vector<LabelPlacement> labels_;
  std::vector<TextMetrics> metrics_;
  Image none_;
  LabelPlacement noLabel_;
  TextMetrics noMetrics_;
};

}  // namespace vk
