// The screen layout's rules: pictures fitted at their own shape, labels kept
// on their plates' text areas by shrinking about their pivots, decoration that
// follows its leader, word plates under their words and inside their bands.

#include "platform/screen_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene.h"

namespace vk {
namespace {

// Text of one size whatever it says: a block of w x h with its ink inset by
// `margin`, one line of two words (the left and the right half of the ink),
// its capitals in the middle third of the block.
class BoxText : public TextMeasure {
 public:
  BoxText(int w, int h, int margin = 2) : w_(w), h_(h), margin_(margin) {}
  TextMetrics measure(const TextLabel&) override {
    ++measured;
    TextMetrics m;
    m.w = w_;
    m.h = h_;
    m.ink = {margin_, margin_, w_ - 2 * margin_, h_ - 2 * margin_};
    TextMetrics::Line line;
    line.capTop = h_ / 3;
    line.baseline = 2 * h_ / 3;
    const int half = (w_ - 2 * margin_) / 2;
    line.words = {{margin_, margin_, half - 4, h_ - 2 * margin_}, {margin_ + half + 4, margin_, half - 4, h_ - 2 * margin_}};
    m.lines = {line};
    return m;
  }
  int measured = 0;

 private:
  int w_, h_, margin_;
};

PictureShape shape(PictureFit fit, Vec2 art) {
  PictureShape s;
  s.referenceSize = art;
  s.fit = fit;
  return s;
}

void expectRect(const PixelRect& got, const PixelRect& want, const std::string& what) {
  EXPECT_FLOAT_EQ(got.x, want.x) << what;
  EXPECT_FLOAT_EQ(got.y, want.y) << what;
  EXPECT_FLOAT_EQ(got.w, want.w) << what;
  EXPECT_FLOAT_EQ(got.h, want.h) << what;
}

TEST(FitPicture, KeepsTheArtsShapeInsideOrCoveringItsSlot) {
  struct Case {
    const char* what;
    PictureFit fit;
    Vec2 art;
    PixelRect slot;
    Vec2 align;
    PixelRect want;
  };
  const Case cases[] = {
      {"a wide slot: as high as it, centred across", PictureFit::Inside, {100, 50}, {10, 20, 300, 50}, {0.5f, 0.5f},
       {110, 20, 100, 50}},
      {"a tall slot: as wide as it, centred up", PictureFit::Inside, {100, 50}, {0, 0, 200, 300}, {0.5f, 0.5f},
       {0, 100, 200, 100}},
      {"a tall slot, aligned to its top", PictureFit::Inside, {100, 50}, {0, 0, 200, 300}, {0.5f, 1.0f},
       {0, 200, 200, 100}},
      {"covering a tall slot overhangs it at the sides", PictureFit::Cover, {480, 800}, {0, 0, 1080, 2400},
       {0.5f, 0.5f}, {-180, 0, 1440, 2400}},
      {"a stretched picture fills its slot", PictureFit::Stretch, {100, 50}, {5, 6, 70, 80}, {0.5f, 0.5f},
       {5, 6, 70, 80}},
      {"a frame fills its slot", PictureFit::Frame, {200, 100}, {5, 6, 70, 380}, {0.5f, 0.5f}, {5, 6, 70, 380}},
  };
  for (const Case& c : cases)
    expectRect(fitPicture(shape(c.fit, c.art), c.slot, c.align, 1080, 2400), c.want, c.what);
}

// A picture drawn on the slot it was rasterised for lands on exactly its
// raster's pixels, so drawing it copies them.
TEST(FitPicture, OnTheSlotItWasRasterisedForItIsItsRastersSize) {
  struct Case {
    PictureFit fit;
    Vec2 art, pixels;
    int screenW, screenH;
  };
  const Case cases[] = {
      {PictureFit::Inside, {178, 80}, {399.6f, 240}, 1080, 2400},
      {PictureFit::Inside, {160, 64}, {518.4f, 201.6f}, 1080, 2520},
      {PictureFit::Inside, {242, 170}, {0, 0}, 1080, 1920},
      {PictureFit::Cover, {480, 800}, {0, 0}, 1440, 3200},
  };
  for (const Case& c : cases) {
    PictureShape s = shape(c.fit, c.art);
    s.pixels = c.pixels;
    const PixelSize raster = rasterSize(s, c.screenW, c.screenH);
    const PixelRect slot{0, 0, c.pixels.x > 0 ? c.pixels.x : c.art.x * c.screenW / 480.0f,
                         c.pixels.y > 0 ? c.pixels.y : c.art.y * c.screenH / 800.0f};
    const PixelRect drawn = fitPicture(s, slot, {0.5f, 0.5f}, c.screenW, c.screenH);
    EXPECT_EQ(static_cast<int>(drawn.w), raster.w) << c.art.x << " x " << c.art.y;
    EXPECT_EQ(static_cast<int>(drawn.h), raster.h) << c.art.x << " x " << c.art.y;
    EXPECT_NEAR(static_cast<float>(raster.w) / raster.h, c.art.x / c.art.y, 0.01f * c.art.x / c.art.y);
  }
}

TEST(RasterSize, FollowsTheFit) {
  struct Case {
    const char* what;
    PictureFit fit;
    Vec2 art, pixels;
    PixelSize want;
  };
  // On a 1080 x 2400 screen: 2.25 across, 3 up.
  const Case cases[] = {
      {"stretched: its reference size scaled both ways", PictureFit::Stretch, {100, 50}, {}, {225, 150}},
      {"inside: the smaller scale", PictureFit::Inside, {100, 50}, {}, {225, 113}},
      {"covering: the larger scale", PictureFit::Cover, {100, 50}, {}, {300, 150}},
      {"a frame: the height's scale", PictureFit::Frame, {200, 100}, {}, {600, 300}},
      {"inside the pixels the scene gives", PictureFit::Inside, {100, 50}, {400, 400}, {400, 200}},
  };
  for (const Case& c : cases) {
    PictureShape s = shape(c.fit, c.art);
    s.pixels = c.pixels;
    const PixelSize got = rasterSize(s, 1080, 2400);
    EXPECT_EQ(got.w, c.want.w) << c.what;
    EXPECT_EQ(got.h, c.want.h) << c.what;
  }
}

// The world fills the screen's height up to 2:1, as it always has; taller
// screens show the camera's least width across, in a band at the bottom
// (so at exactly 2:1 the height still decides).
TEST(WorldView, FillsTheHeightUpTo2To1AndABandAtTheBottomBeyond) {
  const Camera camera{0, 0, 800, 420, 2};
  struct Case {
    int w, h;
    double ppu, bandHeight;
  };
  const Case cases[] = {
      {480, 800, 1.0, 800},     {1080, 1920, 2.4, 1920},            {720, 1280, 1.6, 1280},
      {1080, 2160, 2.7, 2160},  {1080, 2400, 1080 / 420.0, 800 * 1080 / 420.0},
      {1440, 3200, 1440 / 420.0, 800 * 1440 / 420.0},              {800, 480, 0.6, 480},
  };
  for (const Case& c : cases) {
    const std::string what = std::to_string(c.w) + "x" + std::to_string(c.h);
    const WorldView v = worldView(camera, c.w, c.h);
    EXPECT_NEAR(v.ppu, c.ppu, 1e-9) << what;
    EXPECT_NEAR(v.bandHeight, c.bandHeight, 1e-6) << what;
    EXPECT_NEAR(v.centreX, c.w / 2.0, 1e-9) << what;
    EXPECT_NEAR(v.centreY, c.bandHeight / 2, 1e-6) << what;
    // Where a car's sprite at the road's edge lands: x 180 + 28.5 of half width.
    const PixelRect r = spriteRect(Transform{180, -230, 0, 0, 1, 1}, SpriteShape{{57, 100}, {0, 0}}, camera, c.w, c.h);
    EXPECT_NEAR(r.x + r.w, c.w / 2.0 + 208.5 * c.ppu, 1e-3) << what;
  }
  // Without a least width the height decides on every screen; without a
  // shape it applies to every screen it would narrow.
  EXPECT_NEAR(worldView(Camera{0, 0, 800}, 1080, 2400).ppu, 3.0, 1e-9);
  EXPECT_NEAR(worldView(Camera{0, 0, 800, 600}, 1080, 1920).ppu, 1.8, 1e-9);
}

TEST(PlaceLabel, ShrinksAboutItsPivotOnlyWhereItOverhangsItsBox) {
  // A block of 200 x 40 with its ink 196 x 36 inside.
  BoxText text(200, 40);
  struct Case {
    const char* what;
    Vec2 anchor, offset, pivot;
    PixelRect box;
    float scale;  // expected
  };
  const Case cases[] = {
      {"room enough: its font size", {0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f}, {0, 0, 480, 800}, 1.0f},
      {"a box narrower than the ink: shrunk to its width", {0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f}, {190, 0, 100, 800},
       100.0f / 196},
      {"the box's right edge near the pivot", {0, 0}, {300, 400}, {0.5f, 0.5f}, {0, 0, 349, 800}, 49.0f / 98},
      {"pivot at the top: shrunk towards it", {0, 0}, {240, 500}, {0.5f, 1.0f}, {0, 481, 480, 100}, 19.0f / 38},
      {"a box lower than the ink", {0, 0}, {240, 400}, {0.5f, 0.5f}, {0, 391, 480, 18}, 9.0f / 18},
      {"a box a fraction wider than the ink but holding a whole pixel fewer", {0, 0}, {108.7f, 400}, {0.5f, 0.5f},
       {10.5f, 0, 196.4f, 800}, 195.0f / 196},
  };
  for (const Case& c : cases) {
    TextLabel label;
    label.text = "ANY";
    label.anchor = c.anchor;
    label.pixelOffset = c.offset;
    label.pivot = c.pivot;
    const TextMetrics m = text.measure(label);
    const LabelPlacement p = placeLabel(label, m, c.box, 480, 800);
    ASSERT_TRUE(p.drawn) << c.what;
    EXPECT_NEAR(p.scale, c.scale, 1e-4f) << c.what;
    EXPECT_GE(p.rect.x, c.box.x - 1e-3f) << c.what;
    EXPECT_LE(p.rect.x + p.rect.w, c.box.x + c.box.w + 1e-3f) << c.what;
    EXPECT_GE(p.rect.y, c.box.y - 1e-3f) << c.what;
    EXPECT_LE(p.rect.y + p.rect.h, c.box.y + c.box.h + 1e-3f) << c.what;
    // The pivot's point stays where the label's position puts it.
    const Vec2 pivot = p.toScreen(c.pivot.x * m.w, (1.0f - c.pivot.y) * m.h);
    EXPECT_NEAR(pivot.x, c.anchor.x * 480 + c.offset.x, 1.0f) << c.what;
    EXPECT_NEAR(pivot.y, c.anchor.y * 800 + c.offset.y, 1.0f) << c.what;
  }
}

TEST(PlaceLabel, NothingIsDrawnWithoutInkOrWithItsPivotOffTheBox) {
  TextLabel label;
  label.text = " ";
  TextMetrics blank;
  blank.w = 10;
  blank.h = 20;
  EXPECT_FALSE(placeLabel(label, blank, {0, 0, 480, 800}, 480, 800).drawn);
  BoxText text(100, 30);
  label.text = "ANY";
  EXPECT_FALSE(placeLabel(label, text.measure(label), {0, 0, 100, 100}, 480, 800).drawn)
      << "the pivot at the screen's centre lies outside the box";
}

// A scene of a plate image, a label on it and a word plate under its second
// word, on a 480 x 800 screen.
struct PlateScene {
  PlateScene() {
    shapes = ArtShapes(catalog());
    GameObject& leader = scene.add("Leader");
    leader.addImage().shown = true;
    GameObject& plate = scene.add("Plate");
    ScreenImage& img = plate.addImage();
    img.picture = 0;
    img.anchor = {0, 0};
    img.rect = {40, 300, 400, 200};  // the art is 200 x 50: drawn 400 x 100 at y 350
    img.follows = &leader;
    GameObject& caption = scene.add("Caption");
    TextLabel& l = caption.addLabel();
    l.text = "YES NO";
    l.fontSize = 20;
    l.plate = &plate;
    GameObject& under = scene.add("Under");
    ScreenImage& word = under.addImage();
    word.picture = 1;
    word.anchor = {0, 0};
    word.rect = {240, 0, 240, 800};  // the band it must keep inside
    word.word = {&caption, 0, 1, 1.5f};
  }
  static AssetCatalog catalog() {
    AssetCatalog c;
    PictureSpec plate{{"plate.svg", {}}, {200, 50}};
    plate.fit = PictureFit::Inside;
    plate.textArea = {0.1f, 0.2f, 0.1f, 0.2f};
    c.addPicture("Plate", plate);
    PictureSpec under{{"under.svg", {}}, {60, 30}};
    under.fit = PictureFit::Inside;
    c.addPicture("Under", under);
    return c;
  }
  void layOut(TextMeasure& text) { layout.update(scene, shapes, text, 480, 800); }

  Scene scene;
  ArtShapes shapes;
  ScreenLayout layout;
};

TEST(ScreenLayout, ALabelIsKeptInsideItsPlatesTextArea) {
  PlateScene s;
  BoxText text(400, 60);  // wider than the plate's text area of 320 x 60
  s.layOut(text);
  const ScreenLayout::Image& plate = s.layout.image(s.scene.get("Plate"));
  ASSERT_TRUE(plate.drawn);
  expectRect(plate.rect, {40, 350, 400, 100}, "the plate inside its rectangle");
  PixelRect area;
  ASSERT_TRUE(s.layout.textArea(s.scene.get("Plate"), area));
  expectRect(area, {80, 370, 320, 60}, "the plate's text area");
  const LabelPlacement& placed = s.layout.label(s.scene.get("Caption"));
  ASSERT_TRUE(placed.drawn);
  EXPECT_NEAR(placed.scale, 320.0f / 396, 1e-4f);
  EXPECT_GE(placed.rect.x, area.x);
  EXPECT_LE(placed.rect.x + placed.rect.w, area.x + area.w);
}

TEST(ScreenLayout, DecorationComesAndGoesWithItsLeaderAndTheLabelFallsBackToTheScreen) {
  PlateScene s;
  BoxText text(400, 60);
  s.scene.get("Leader").image()->shown = false;
  s.layOut(text);
  EXPECT_FALSE(s.layout.image(s.scene.get("Plate")).drawn);
  const LabelPlacement& placed = s.layout.label(s.scene.get("Caption"));
  ASSERT_TRUE(placed.drawn);
  EXPECT_FLOAT_EQ(placed.scale, 1.0f) << "the screen has room for it";
}

TEST(ScreenLayout, AWordPlateIsCentredOnItsWordInsideItsBand) {
  struct Case {
    const char* what;
    PixelRect band;
    float height;  // expected
  };
  // The label is 200 x 30 at the screen's centre: its second word's ink
  // spans x 244 ... 338 (the middle at 291), its capitals' middle is at y 400.
  const Case cases[] = {
      {"room enough: 1.5 font sizes high", {240, 0, 240, 800}, 30},
      {"a band just over the capitals' middle: shrunk to it", {240, 390, 240, 40}, 20},
      {"a band close beside the word: shrunk to it", {270, 0, 100, 800}, 21},
  };
  for (const Case& c : cases) {
    PlateScene s;
    s.scene.get("Under").image()->rect = c.band;
    BoxText text(200, 30);
    s.layOut(text);
    const ScreenLayout::Image& under = s.layout.image(s.scene.get("Under"));
    ASSERT_TRUE(under.drawn) << c.what;
    const PixelRect r = under.rect;
    EXPECT_NEAR(r.h, c.height, 1.0f) << c.what;
    EXPECT_NEAR(r.w / r.h, 2.0f, 0.05f) << c.what << ": the art's shape";
    EXPECT_NEAR(r.x + r.w / 2, 291, 1.0f) << c.what;
    EXPECT_NEAR(r.y + r.h / 2, 400, 1.0f) << c.what;
    EXPECT_GE(r.x, c.band.x) << c.what;
    EXPECT_LE(r.x + r.w, c.band.x + c.band.w) << c.what;
    EXPECT_GE(r.y, c.band.y) << c.what;
    EXPECT_LE(r.y + r.h, c.band.y + c.band.h) << c.what;
  }
}

// The answers of a dialog stand on plates of one size: the one whose band
// holds it closer sets both, and each stays centred on its word.
TEST(ScreenLayout, ThePlatesOfOneLinesWordsShareTheLeastSize) {
  PlateScene s;
  GameObject& first = s.scene.add("First");
  ScreenImage& img = first.addImage();
  img.picture = 1;
  img.anchor = {0, 0};
  img.rect = {0, 0, 240, 800};
  img.word = {&s.scene.get("Caption"), 0, 0, 1.5f};
  s.scene.get("Under").image()->rect = {270, 0, 100, 800};  // the second word's band, close beside it
  BoxText text(200, 30);
  s.layOut(text);
  const PixelRect a = s.layout.image(first).rect, b = s.layout.image(s.scene.get("Under")).rect;
  EXPECT_NEAR(b.h, 21, 1.0f) << "as its band allows";
  EXPECT_FLOAT_EQ(a.h, b.h);
  EXPECT_FLOAT_EQ(a.w, b.w);
  // The first word's ink spans x 142 + 0 ... 94: its middle at 189.
  EXPECT_NEAR(a.x + a.w / 2, 189, 1.0f);
  EXPECT_NEAR(b.x + b.w / 2, 291, 1.0f);
}

TEST(ScreenLayout, AWordPlateShowsOnlyWithItsLabelsWord) {
  PlateScene s;
  BoxText text(200, 30);
  s.scene.get("Caption").label()->shown = false;
  s.layOut(text);
  EXPECT_FALSE(s.layout.image(s.scene.get("Under")).drawn) << "its label is hidden";
  s.scene.get("Caption").label()->shown = true;
  s.scene.get("Under").image()->word.word = 2;
  s.layOut(text);
  EXPECT_FALSE(s.layout.image(s.scene.get("Under")).drawn) << "the line has two words";
  EXPECT_EQ(text.measured, 1) << "only shown labels are measured";
}

TEST(ScreenLayout, AFramesTextAreaIsMeasuredAtItsCornersScale) {
  AssetCatalog c;
  PictureSpec panel{{"panel.svg", {}}, {200, 100}};
  panel.fit = PictureFit::Frame;
  panel.textArea = {0.05f, 0.3f, 0.05f, 0.1f};
  c.addPicture("Panel", panel);
  const ArtShapes shapes(c);
  Scene scene;
  ScreenImage& img = scene.add("Panel").addImage();
  img.picture = 0;
  img.anchor = {0, 0};
  img.rect = {100, 1000, 800, 300};
  ScreenLayout layout;
  BoxText text(10, 10);
  layout.update(scene, shapes, text, 1080, 2400);  // the height's scale is 3
  PixelRect area;
  ASSERT_TRUE(layout.textArea(scene.get("Panel"), area));
  expectRect(area, {130, 1030, 740, 180}, "insets of 30, 90, 30 and 30 pixels");
}

}  // namespace
}  // namespace vk
