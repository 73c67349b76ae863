// Screen images and labels drawn offscreen: placement from the bottom-left,
// stacking, text outline, line layout, and the asset faults that stop a start.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/screen_layout.h"
#include "platform/sdl/sdl_backend.h"
#include "sdl_fixture.h"

namespace vk::sdl::test {
namespace {

// Draws screen images and labels into offscreen renderers and checks the pixels. The ScreenRender
// tests set up a temporary asset folder and catalog, create a renderer from them, build a Scene,
// and measure the screenshot read back from its PNG. Pictures are registered before the renderer
// is created, because that is when art and font are loaded; the RendererAssets tests rely on this
// by expecting creation itself to fail. Scene positions count up from the bottom while image rows
// count down from the top, so expected rows are the screen height minus the scene's y.
ScreenImage& imageObject(Scene& scene, const std::string& name, PictureId picture, Vec2 anchor, PixelRect rect) {
  ScreenImage& image = scene.add(name).addImage();
  image.picture = picture;
  image.anchor = anchor;
  image.rect = rect;
  return image;
}

// The fields not set here keep their defaults. The returned reference points into the scene, so a
// test sets anchor, pivot, outline or plate through it before taking the shot, while the scene
// lives.
TextLabel& labelObject(Scene& scene, const std::string& name, const std::string& text, int size) {
  TextLabel& label = scene.add(name).addLabel();
  label.text = text;
  label.fontSize = size;
  return label;
}

// The high threshold leaves out most pixels where glyph edges blend into what lies behind, so a
// box of white pixels measures the solid part of the text and not its outline.
bool isWhite(Rgb c) { return c.r > 235 && c.g > 235 && c.b > 235; }

// Screen and picture sizes differ between the cases, so each one builds its own assets and
// renderer. The edges must match exactly, with no tolerance.
TEST(ScreenRender, ImageFillsItsRectangleMeasuredFromTheBottomLeft) {
  struct Case {
    int w, h;
    Vec2 anchor;
    PixelRect rect;
    Box expected;  // y from the top
  };
  // First case: the anchor (1, 0) is the point x = 480, y = 0. The left edge is 480 - 100 = 380,
  // and the rectangle spans 20 to 50 from the bottom, which is rows 750 to 780. Second case: the
  // sides stay 20 pixels on a screen only 400 high, so the rectangle is in real pixels and is not
  // scaled with the height.
  const Case cases[] = {
      {480, 800, {1, 0}, {-100, 20, 50, 30}, {380, 750, 430, 780}},
      {240, 400, {0.5f, 0.5f}, {-10, -10, 20, 20}, {110, 190, 130, 210}},
      {480, 800, {0, 1}, {0, -40, 60, 40}, {0, 0, 60, 40}},
  };
  for (const Case& c : cases) {
    FixtureAssets assets;
    assets.art("red.svg", squareSvg("#ff0000"));
    const PictureId red = assets.picture("Red", "red.svg", {c.rect.w, c.rect.h});
    auto renderer = offscreen(c.w, c.h, assets);
    // offscreen has already reported the error text; the assertion only keeps the test from
    // dereferencing a null renderer.
    ASSERT_TRUE(renderer);
    Scene scene;
    imageObject(scene, "Button", red, c.anchor, c.rect);
    const Box got = boundsWhere(shoot(*renderer, scene, assets.file("shot.png")), isRed);
    EXPECT_EQ(got.left, c.expected.left) << got;
    EXPECT_EQ(got.top, c.expected.top) << got;
    EXPECT_EQ(got.right, c.expected.right) << got;
    EXPECT_EQ(got.bottom, c.expected.bottom) << got;
  }
}

// The three screen items overlap at the centre, so one pixel there tells which was drawn last.
TEST(ScreenRender, ScreenItemsCoverTheWorldAndStackByOrder) {
  struct Case {
    int orderRed, orderBlue, orderLabel;
    const char* top;  // what shows at the screen's centre: "red", "blue" or "label"
  };
  // An order of -5 puts the label below both images, so the first three rows compare the images
  // alone. In the last row red's 3 beats the label's 2: order is compared first, and the kind of
  // item only breaks ties.
  const Case cases[] = {
      {1, 0, -5, "red"},
      {0, 1, -5, "blue"},
      {0, 0, -5, "blue"},   // equal order: the later object on top
      {0, 0, 0, "label"},   // equal order: labels above images
      {3, 0, 2, "red"},
  };
  FixtureAssets assets;
  assets.art("red.svg", squareSvg("#ff0000"));
  assets.art("blue.svg", squareSvg("#0000ff"));
  assets.art("green.svg", squareSvg("#00ff00"));
  const PictureId red = assets.picture("Red", "red.svg", {200, 200});
  const PictureId blue = assets.picture("Blue", "blue.svg", {200, 200});
  const SpriteId green = assets.sprite("Green", "green.svg", {300, 300});
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  for (const Case& c : cases) {
    Scene scene;
    // The label comes first, so only the rule lifts it above images of its order.
    labelObject(scene, "Caption", "\xE2\x96\x88", 120).order = c.orderLabel;  // a full block glyph
    // Red and blue cover the same square, x 140 to 340 and rows 300 to 500, and blue is added
    // second. That is what makes blue the winner at equal order.
    imageObject(scene, "Red", red, {0.5f, 0.5f}, {-100, -100, 200, 200}).order = c.orderRed;
    imageObject(scene, "Blue", blue, {0.5f, 0.5f}, {-100, -100, 200, 200}).order = c.orderBlue;
    // The green sprite is added last, is larger than the images and has a large depth. Were world
    // and screen items sorted together, it could cover the centre, and green passes none of the
    // three colour checks.
    GameObject& world = scene.add("World");
    world.transform.depth = 1000;
    world.addSprite().sprite = green;
    const Rgb centre = rgbAt(shoot(*renderer, scene, assets.file("shot.png")), 240, 400);
    const std::string top = c.top;
    const bool shows = top == "red" ? isRed(centre) : top == "blue" ? isBlue(centre) : isWhite(centre);
    EXPECT_TRUE(shows) << top << " with orders " << c.orderRed << " " << c.orderBlue << " " << c.orderLabel;
  }
}

// The glyphs of "HH" fill their block but for small margins: the point of
// their bounding box at the pivot's fractions lies close to where the pivot
// was asked to sit (closer across than up, where the block keeps room for
// accents and descenders).
TEST(ScreenRender, LabelPivotSitsAtAnchorPlusOffset) {
  struct Case {
    Vec2 anchor, offset, pivot;
  };
  // Fourth case: the anchor is at (240, 200) and the offset lifts it to (240, 230); the pivot
  // (0.5, 0) then puts the middle of the label's bottom edge there. Last case: the label's top
  // left corner belongs at (20, 560), counted from the bottom.
  const Case cases[] = {
      {{0, 0}, {50, 60}, {0, 0}},
      {{1, 1}, {-50, -60}, {1, 1}},
      {{0.5f, 0.5f}, {0, 0}, {0.5f, 0.5f}},
      {{0.5f, 0.25f}, {0, 30}, {0.5f, 0}},
      {{0, 0.7f}, {20, 0}, {0, 1}},
  };
  const int size = 40;
  FixtureAssets assets;
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  for (const Case& c : cases) {
    Scene scene;
    TextLabel& label = labelObject(scene, "Caption", "HH", size);
    label.anchor = c.anchor;
    label.pixelOffset = c.offset;
    label.pivot = c.pivot;
    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    // Sampled at the middle of the top row, which none of the labels reach: the highest has its
    // top 60 pixels below the edge.
    const Rgb background = rgbAt(shot, 240, 0);
    // Text and outline both count as ink here, wherever a channel differs from the background by
    // more than 24.
    const Box b = boundsWhere(shot, [&](Rgb p) { return !near(p, background, 24); });
    ASSERT_FALSE(b.empty());
    // Box rows count from the top and its bottom is one past the last row, so 800 minus each gives
    // the true edges measured from the bottom.
    const float left = b.left, right = b.right, bottomUp = 800.0f - b.bottom, topUp = 800.0f - b.top;
    const float wantX = c.anchor.x * 480 + c.offset.x;
    const float wantY = c.anchor.y * 800 + c.offset.y;
    // The pivot picks a point of the box by fraction: 0 is the left edge, 0.5 the middle and 1 the
    // right edge. The upward check does the same with a tolerance of 0.4 * 40 = 16 pixels.
    EXPECT_NEAR(left + c.pivot.x * (right - left), wantX, 8) << b;
    EXPECT_NEAR(bottomUp + c.pivot.y * (topUp - bottomUp), wantY, 0.4 * size) << b;
    // The margins are on the block's side of the point, never beyond it.
    if (c.pivot.x == 0) {
      EXPECT_GE(left, wantX);
    }
    if (c.pivot.x == 1) {
      EXPECT_LE(right, wantX);
    }
    if (c.pivot.y == 0) {
      EXPECT_GE(bottomUp, wantY);
    }
    if (c.pivot.y == 1) {
      EXPECT_LE(topUp, wantY);
    }
  }
}

TEST(ScreenRender, ALabelWiderThanTheScreenIsShrunkToFitAboutItsPivot) {
  FixtureAssets assets;
  auto renderer = offscreen(360, 800, assets);
  ASSERT_TRUE(renderer);
  struct Case {
    const char* text;
    bool shrunk;
  };
  // The short text is the control: it fits at size 40, so it shows what height an unshrunk line
  // has.
  for (const Case c : {Case{"HHHHHHHHHHHHHHHHHHHHHHHH", true}, Case{"HHHH", false}}) {
    Scene scene;
    TextLabel& label = labelObject(scene, "Caption", c.text, 40);
    label.anchor = {0.5f, 0.5f};
    label.pivot = {0.5f, 0.5f};
    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    const Box b = boundsWhere(shot, isWhite);
    ASSERT_FALSE(b.empty()) << c.text;
    // The right edge is one past the last white column, so both checks together demand at least
    // one column that is not white on either side.
    EXPECT_GT(b.left, 0) << c.text << " " << b;
    EXPECT_LT(b.right, 360) << c.text << " " << b;
    // The pivot is the label's centre and sits at x = 180. Shrinking about any other point would
    // move the middle of the text away from there.
    EXPECT_NEAR((b.left + b.right) / 2.0, 180, 4) << c.text << " " << b;
    const int height = b.bottom - b.top;
    // Both branches use 25 pixels as the dividing height, so the short text proves that the limit
    // tells a shrunk line from a full one. The width check catches a line shrunk much further than
    // it had to be.
    if (c.shrunk) {
      EXPECT_LT(height, 25) << "glyphs shrink with the line: " << b;
      EXPECT_GT(b.right - b.left, 300) << "and still use the width: " << b;
    } else {
      EXPECT_GT(height, 25) << b;
    }
  }
}

// The renderer draws by the screen layout, which the state dump reports: a
// label's ink lands on the rectangle the layout gives it, at its font size
// where its plate has room and shrunk onto the plate's text area where not.
TEST(ScreenRender, ALabelIsDrawnWhereTheLayoutPutsItOnItsPlate) {
  struct Case {
    const char* text;
    bool shrunk;
  };
  // Two letters fit the plate's text area at size 40 and twelve do not, so the cases cover a label
  // at its full size and one that is scaled down.
  for (const Case c : {Case{"HH", false}, Case{"HHHHHHHHHHHH", true}}) {
    FixtureAssets assets;
    assets.art("plate.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"50\" viewBox=\"0 0 200 50\">"
                            "<rect width=\"200\" height=\"50\" fill=\"#0000ff\"/></svg>");
    PictureSpec spec{{"plate.svg", {}}, {200, 50}};
    // Inside keeps the picture's shape: 200 x 50 in a 400 x 200 rectangle grows by the smaller
    // factor, min(2, 4) = 2, to 400 x 100. Centred on the screen it covers x 40 to 440 and rows
    // 350 to 450.
    spec.fit = PictureFit::Inside;
    // A tenth is kept free at each edge of the drawn plate. Across that is 40 of 400 pixels, which
    // leaves x 80 to 400 for text, the limits checked at the end.
    spec.textArea = {0.1f, 0.1f, 0.1f, 0.1f};
    const PictureId plate = assets.catalog.addPicture("Plate", spec);
    auto renderer = offscreen(480, 800, assets);
    ASSERT_TRUE(renderer);
    Scene scene;
    GameObject& p = scene.add("Plate");
    ScreenImage& img = p.addImage();
    img.picture = plate;
    img.anchor = {0.5f, 0.5f};
    img.rect = {-200, -100, 400, 200};  // drawn 400 x 100 across the middle
    TextLabel& label = labelObject(scene, "Caption", c.text, 40);
    // Without an outline the white pixels are all of the ink, so their box can be compared with
    // the layout's rectangle.
    label.outline = 0;
    // The label points at the plate's object instead of holding a copy. The reference was taken
    // before the label was added, so this relies on scene.add leaving earlier objects in place.
    label.plate = &p;

    std::string error;
    // The measure reads its font from the same folder as the renderer. With another font the
    // computed and the drawn ink would not agree.
    auto text = openTextMeasure(assets.dir(), error);
    ASSERT_TRUE(text) << error;
    ScreenLayout layout;
    // This layout is worked out apart from the renderer, so it must be given the renderer's own
    // screen size, 480 x 800, for the two to be comparable.
    layout.update(scene, ArtShapes(assets.catalog), *text, 480, 800);
    const LabelPlacement& placed = layout.label(scene.get("Caption"));
    ASSERT_TRUE(placed.drawn) << c.text;
    EXPECT_EQ(placed.scale < 1.0f, c.shrunk) << c.text;

    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    const Box white = boundsWhere(shot, isWhite);
    const Box blue = boundsWhere(shot, isBlue);
    ASSERT_FALSE(white.empty()) << c.text;
    EXPECT_EQ(blue.left, 40) << blue;
    EXPECT_EQ(blue.top, 350) << blue;
    // The ink's rectangle in pixels from the top, as the shot has it; a
    // shrunk label's outermost pixels may blend below the threshold.
    const int left = static_cast<int>(placed.rect.x), top = static_cast<int>(800 - placed.rect.y - placed.rect.h);
    // The layout's rectangle has its y at the bottom edge, counted upwards, so its top row is 800
    // - y - h. For example, y = 380 and h = 30 give rows 390 to 420.
    const int right = left + static_cast<int>(placed.rect.w), bottom = top + static_cast<int>(placed.rect.h);
    const int slack = c.shrunk ? 2 : 1;
    EXPECT_NEAR(white.left, left, slack) << c.text << " " << white;
    EXPECT_NEAR(white.right, right, slack) << c.text << " " << white;
    EXPECT_NEAR(white.top, top, slack) << c.text << " " << white;
    EXPECT_NEAR(white.bottom, bottom, slack) << c.text << " " << white;
    EXPECT_GE(white.left, 80) << "inside the plate's text area";
    EXPECT_LE(white.right, 400);
  }
}

// The words of a line are measured where the block draws them.
TEST(ScreenRender, EachWordsInkIsWhereItIsDrawn) {
  FixtureAssets assets;
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  std::string error;
  auto text = openTextMeasure(assets.dir(), error);
  ASSERT_TRUE(text) << error;
  Scene scene;
  // The empty middle line has to appear in the metrics as a line without words, and the run of
  // spaces has to split the last line into two words.
  TextLabel& label = labelObject(scene, "Answers", "QUIT?\n\nYES       NO", 30);
  label.outline = 0;
  ScreenLayout layout;
  layout.update(scene, ArtShapes(assets.catalog), *text, 480, 800);
  const LabelPlacement& placed = layout.label(scene.get("Answers"));
  const TextMetrics& m = layout.metrics(scene.get("Answers"));
  // The sizes are asserted, not just expected, because the code below indexes the third line and
  // both of its words.
  ASSERT_EQ(m.lines.size(), 3u);
  EXPECT_TRUE(m.lines[1].words.empty());
  ASSERT_EQ(m.lines[2].words.size(), 2u);
  RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
  const Rgb background = rgbAt(shot, 0, 0);
  // This column cuts the last line in two. It has to fall in the gap between the words, or ink of
  // one would be counted with the other.
  const int middle = static_cast<int>(std::lround(placed.toScreen(m.w / 2.0f, 0).x));
  const struct {
    const char* word;
    int from, to;
  } halves[] = {{"YES", 0, middle}, {"NO", middle, 480}};
  // The cut lies 8 units above the capitals of the last line, which keeps the ink of QUIT? out of
  // both halves. toScreen counts upwards, hence the subtraction from 800.
  const int lineTop = static_cast<int>(std::lround(800 - placed.toScreen(0, m.lines[2].capTop - 8).y));
  for (int i = 0; i < 2; ++i) {
    // Everything outside the word's half and above its line is painted over in a copy with the
    // colour of pixel (0, 0), the same pixel the background was read from. Only the one word then
    // differs from the background.
    RgbaImage half = shot;
    for (int y = 0; y < half.height; ++y)
      for (int x = 0; x < half.width; ++x)
        if (x < halves[i].from || x >= halves[i].to || y < lineTop)
          std::copy_n(&shot.rgba[0], 3, &half.rgba[(static_cast<size_t>(y) * half.width + x) * 4]);
    // With a tolerance of 0 even the faintest edge pixel counts as ink, which is what allows a
    // margin of one pixel below.
    const Box ink = boundsWhere(half, [&](Rgb p) { return !near(p, background, 0); });
    const BlockRect& w = m.lines[2].words[static_cast<size_t>(i)];
    // Block coordinates grow downwards and screen coordinates upwards, so a is the word's top left
    // corner and b its bottom right; 800 minus their y gives the rows in the shot.
    const Vec2 a = placed.toScreen(static_cast<float>(w.x), static_cast<float>(w.y));
    const Vec2 b = placed.toScreen(static_cast<float>(w.x + w.w), static_cast<float>(w.y + w.h));
    EXPECT_NEAR(ink.left, a.x, 1.0f) << halves[i].word << " " << ink;
    EXPECT_NEAR(ink.right, b.x, 1.0f) << halves[i].word << " " << ink;
    EXPECT_NEAR(ink.top, 800 - a.y, 1.0f) << halves[i].word << " " << ink;
    EXPECT_NEAR(ink.bottom, 800 - b.y, 1.0f) << halves[i].word << " " << ink;
  }
}

// A covering picture fills its rectangle at its own shape: a square of two
// halves over a tall screen keeps its halves' line in the middle and cuts
// the sides off.
TEST(ScreenRender, ACoveringPictureFillsItsRectangleAtItsOwnShape) {
  FixtureAssets assets;
  assets.art("halves.svg", halvesSvg("#ff0000", "#0000ff"));
  PictureSpec spec{{"halves.svg", {}}, {100, 100}};
  // Cover scales by the larger factor: max(240 / 100, 600 / 100) = 6 makes the square 600 x 600.
  // Of the 360 extra pixels across, 180 go on each side, so the line between the halves lands at
  // 300 - 180 = 120.
  spec.fit = PictureFit::Cover;
  spec.pixels = {240, 600};  // rasterised for the whole screen, as the menu's background is
  const PictureId halves = assets.catalog.addPicture("Halves", spec);
  auto renderer = offscreen(240, 600, assets);
  ASSERT_TRUE(renderer);
  Scene scene;
  imageObject(scene, "Back", halves, {0.5f, 0.5f}, {-120, -300, 240, 600});
  const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
  const Box red = boundsWhere(shot, isRed), blue = boundsWhere(shot, isBlue);
  EXPECT_EQ(red.left, 0) << red;
  EXPECT_NEAR(red.right, 120, 1) << red;
  EXPECT_NEAR(blue.left, 120, 1) << blue;
  EXPECT_EQ(blue.right, 240) << blue;
  EXPECT_EQ(red.top, 0);
  EXPECT_EQ(red.bottom, 600) << "no bands above or below";
}

// A frame of any size keeps its corners' shape: square red corners on a blue
// panel stay squares of the height's scale however the panel stretches.
TEST(ScreenRender, AFrameKeepsItsCornersAtTheHeightsScale) {
  FixtureAssets assets;
  std::string corners;
  // Each corner square is 10 of the panel's 40 units, at 0 or 30 along both axes.
  for (const char* at : {"x=\"0\" y=\"0\"", "x=\"30\" y=\"0\"", "x=\"0\" y=\"30\"", "x=\"30\" y=\"30\""})
    corners += std::string("<rect ") + at + " width=\"10\" height=\"10\" fill=\"#ff0000\"/>";
  assets.art("panel.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\" viewBox=\"0 0 40 40\">"
                          "<rect width=\"40\" height=\"40\" fill=\"#0000ff\"/>" + corners + "</svg>");
  PictureSpec spec{{"panel.svg", {}}, {40, 40}};
  spec.fit = PictureFit::Frame;
  // A quarter of 40 units is 10, so the frame's cuts run exactly along the inner edges of the red
  // squares.
  spec.frame = {0.25f, 0.25f, 0.25f, 0.25f};
  const PictureId panel = assets.catalog.addPicture("Panel", spec);
  auto renderer = offscreen(480, 1600, assets);  // the height's scale is 2
  ASSERT_TRUE(renderer);
  Scene scene;
  // The rectangle is ten times as wide as the picture but only three times as high. Stretched as a
  // whole, the corners would become 100 x 30; as a frame they must be 10 * 2 = 20 pixels square.
  imageObject(scene, "Panel", panel, {0, 0}, {40, 400, 400, 120});
  const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
  // The panel lies on x 40 ... 440, y 1080 ... 1200 from the top.
  EXPECT_TRUE(isBlue(rgbAt(shot, 240, 1140)));
  // Each corner, looked for a few pixels round where it belongs.
  for (const auto& [x, y] : {std::pair{40, 1080}, std::pair{420, 1080}, std::pair{40, 1180}, std::pair{420, 1180}}) {
    // All but a window around one corner is blacked out in a copy, since the bounds would
    // otherwise span all four corners. The window leaves 4 pixels around the expected square, so a
    // corner that is shifted or too large still shows.
    RgbaImage corner = shot;
    for (int py = 0; py < corner.height; ++py)
      for (int px = 0; px < corner.width; ++px)
        if (px < x - 4 || px >= x + 24 || py < y - 4 || py >= y + 24)
          std::fill_n(&corner.rgba[(static_cast<size_t>(py) * corner.width + px) * 4], 3, 0);
    const Box red = boundsWhere(corner, isRed);
    EXPECT_EQ(red.left, x) << red;
    EXPECT_EQ(red.top, y) << red;
    EXPECT_EQ(red.right - red.left, 20) << x << ", " << y << " " << red;
    EXPECT_EQ(red.bottom - red.top, 20) << x << ", " << y << " " << red;
  }
}

TEST(ScreenRender, LabelIsItsColourOverAnOutline) {
  FixtureAssets assets;
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  const Rgb outlineColour{20, 24, 32};
  for (int outline : {2, 0}) {
    Scene scene;
    TextLabel& label = labelObject(scene, "Caption", "HI", 60);
    label.outline = outline;
    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    const Box white = boundsWhere(shot, isWhite);
    const Box dark = boundsWhere(shot, [&](Rgb p) { return near(p, outlineColour, 6); });
    ASSERT_FALSE(white.empty());
    // With no outline, no pixel may come near its colour. This also shows that the background and
    // the blended glyph edges cannot be mistaken for outline in the other case.
    if (outline == 0) {
      EXPECT_TRUE(dark.empty()) << dark;
      continue;
    }
    // The outline surrounds the text by round(2 * 60 / 30) = 4 pixels.
    EXPECT_GE(white.left - dark.left, 3) << white << " " << dark;
    EXPECT_GE(dark.right - white.right, 3) << white << " " << dark;
    EXPECT_GE(white.top - dark.top, 3) << white << " " << dark;
    EXPECT_GE(dark.bottom - white.bottom, 3) << white << " " << dark;
    EXPECT_LE(white.left - dark.left, 5);
    EXPECT_LE(dark.bottom - white.bottom, 5);
    // Right beside the first white pixel of a row lies outline, not road.
    const int row = (white.top + white.bottom) / 2;
    // Walks the middle row to its first white pixel, as the leftmost white pixel may be on another
    // row. The bound ends the search if the row has none.
    int x = white.left;
    while (x < white.right && !isWhite(rgbAt(shot, x, row))) ++x;
    // Three pixels to the left is still within the 4 pixel outline.
    EXPECT_TRUE(near(rgbAt(shot, x - 3, row), outlineColour, 6));
  }
}

TEST(ScreenRender, LabelLinesAreCentredAndEmptyLinesKeepTheirHeight) {
  FixtureAssets assets;
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  // Draws the text centred in a scene of its own and returns the box of its white pixels. Rows
  // above rowsFrom are blacked out first, so that a lower line can be measured alone.
  auto whiteBox = [&](const std::string& text, int rowsFrom = 0) {
    Scene scene;
    TextLabel& label = labelObject(scene, "Caption", text, 40);
    label.anchor = {0.5f, 0.5f};
    label.pivot = {0.5f, 0.5f};
    RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    for (int y = 0; y < rowsFrom; ++y)
      for (int x = 0; x < shot.width; ++x) std::fill_n(&shot.rgba[(static_cast<size_t>(y) * shot.width + x) * 4], 3, 0);
    return boundsWhere(shot, isWhite);
  };
  const Box two = whiteBox("H\nH");
  const Box gap = whiteBox("H\n\nH");
  // Two lines span one step plus a capital's height, and three lines with an empty one between
  // span two steps plus that height. The difference is one line step.
  const int lineStep = (gap.bottom - gap.top) - (two.bottom - two.top);
  EXPECT_GE(lineStep, 36) << two << " " << gap;
  EXPECT_LE(lineStep, 56) << two << " " << gap;

  const Box wide = whiteBox("HHHHH\nH");
  // Halfway down the box of two equally tall lines lies the gap between them, so the cut removes
  // the upper line and leaves the lower one whole.
  const Box lowerLine = whiteBox("HHHHH\nH", (wide.top + wide.bottom) / 2);
  EXPECT_GT(wide.right - wide.left, 3 * (lowerLine.right - lowerLine.left));
  EXPECT_NEAR((lowerLine.left + lowerLine.right) / 2.0, (wide.left + wide.right) / 2.0, 2.0);
  EXPECT_NEAR((wide.left + wide.right) / 2.0, 240.0, 2.0);
}

// All five items share one scene and one shot, so anything drawn by any of them fails the test.
TEST(ScreenRender, HiddenAndEmptyItemsDrawNothing) {
  FixtureAssets assets;
  assets.art("red.svg", squareSvg("#ff0000"));
  const PictureId red = assets.picture("Red", "red.svg", {100, 100});
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  Scene scene;
  imageObject(scene, "Hidden", red, {0.5f, 0.5f}, {-50, -50, 100, 100}).shown = false;
  imageObject(scene, "NoPicture", kNoAsset, {0.5f, 0.5f}, {-50, -50, 100, 100});
  labelObject(scene, "Hidden label", "HH", 40).shown = false;
  labelObject(scene, "Empty label", "", 40);
  labelObject(scene, "Only breaks", "\n\n", 40);
  const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
  const Rgb background = rgbAt(shot, 0, 0);
  // The tolerance of 0 demands that every pixel equals the corner one, so even a faint trace would
  // be found.
  EXPECT_TRUE(boundsWhere(shot, [&](Rgb p) { return !near(p, background, 0); }).empty());
}

// Far more texts than the cache keeps: whatever was dropped and drawn again
// must look exactly as it does from a fresh renderer, never like a stale entry.
TEST(ScreenRender, ALabelChangingEveryFrameAlwaysShowsItsCurrentText) {
  FixtureAssets assets;
  auto reused = offscreen(240, 400, assets);
  auto fresh = offscreen(240, 400, assets);
  ASSERT_TRUE(reused && fresh);
  Scene scene;
  TextLabel& label = labelObject(scene, "Distance", "", 20);
  // The texts are the multiples of 7 from 0 to 399 * 7 = 2793, one for each rendered frame.
  for (int i = 0; i < 400; ++i) {
    label.text = std::to_string(i * 7);
    reused->render(scene);
  }
  // These are the newest text, the two oldest and one from the middle (200 * 7), so both recently
  // and long ago drawn entries are asked for again.
  for (const char* text : {"2793", "0", "7", "1400"}) {
    label.text = text;
    const RgbaImage a = shoot(*reused, scene, assets.file("reused.png"));
    const RgbaImage b = shoot(*fresh, scene, assets.file("fresh.png"));
    // Two blank images would also be equal, so the text must be visible before the comparison
    // means anything.
    EXPECT_FALSE(boundsWhere(a, isWhite).empty()) << text;
    EXPECT_EQ(a.rgba, b.rgba) << text;
  }
}

TEST(RendererAssets, AMissingOrBrokenPictureNamesItsFile) {
  struct Case {
    const char* what;
    std::function<void(FixtureAssets&)> setup;
    // Every one of these strings has to occur in the error, so a template fault must name both the
    // file and the token left over.
    std::vector<std::string> says;
  };
  const Case cases[] = {
      {"missing sprite", [](FixtureAssets& a) { a.sprite("Car", "gone.svg", {10, 10}); }, {"gone.svg"}},
      {"unfilled template token",
       [](FixtureAssets& a) {
         a.art("car.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" height=\"4\">"
                          "<rect width=\"4\" height=\"4\" fill=\"{{BODY}}\" stroke=\"{{TRIM}}\"/></svg>");
         // Only the body token gets a value; the trim token stays in the SVG and must be reported.
         SpriteSpec spec;
         spec.svg = {"car.svg", {{"{{BODY}}", "#D7263D"}}};
         a.catalog.addSprite("Car_K", spec);
       },
       {"car.svg", "{{TRIM}}"}},
      {"picture that is no SVG",
       [](FixtureAssets& a) {
         a.art("menu.svg", "just words");
         a.picture("Meny", "menu.svg", {480, 800});
       },
       {"menu.svg"}},
      {"missing font",
       [](FixtureAssets& a) { std::filesystem::remove(a.file("fonts/DejaVuSans-Bold.ttf")); },
       {"DejaVuSans-Bold.ttf"}},
  };
  for (const Case& c : cases) {
    FixtureAssets assets;
    // A good sprite is registered first, so the error has to single out the faulty asset from one
    // that loads.
    assets.art("fine.svg", squareSvg("#ff0000"));
    assets.sprite("Fine", "fine.svg", {10, 10});
    c.setup(assets);
    std::string error;
    // Creation is called directly because the offscreen helper would count the expected failure as
    // a test failure.
    EXPECT_EQ(createOffscreenRenderer(480, 800, assets.catalog, assets.dir(), error), nullptr) << c.what;
    for (const std::string& s : c.says) EXPECT_NE(error.find(s), std::string::npos) << c.what << ": " << error;
  }
}

// Pictures are rasterised on several threads; each must still land in its
// own slot, and a broken one among many must be the one reported.
TEST(RendererAssets, ManyPicturesKeepTheirOwnSlotsAndTheBrokenOneIsNamed) {
  FixtureAssets assets;
  const int count = 40;
  std::vector<PictureId> ids;
  for (int i = 0; i < count; ++i) {
    char colour[8];
    // Seven characters and the terminator fill the buffer exactly. Green runs from 0 to 195 and
    // blue from 255 down to 60, so each value fits two hex digits and no two pictures share a
    // colour.
    std::snprintf(colour, sizeof colour, "#%02x%02x%02x", 200, i * 5, 255 - i * 5);
    const std::string file = "p" + std::to_string(i) + ".svg";
    // The SVGs differ in their own size, from 10 to 49 units, but all are registered at 40 x 40.
    assets.art(file, squareSvg(colour, 10 + i));
    ids.push_back(assets.picture("P" + std::to_string(i), file, {40, 40}));
  }
  auto renderer = offscreen(480, 800, assets);
  ASSERT_TRUE(renderer);
  // Every seventh picture is enough of a sample: one put in another's slot would be off by at
  // least 5 in green and blue, beyond the tolerance of 1.
  for (int i = 0; i < count; i += 7) {
    Scene scene;
    imageObject(scene, "Shown", ids[static_cast<size_t>(i)], {0.5f, 0.5f}, {-20, -20, 40, 40});
    const RgbaImage shot = shoot(*renderer, scene, assets.file("shot.png"));
    const Rgb centre = rgbAt(shot, 240, 400);
    EXPECT_EQ(centre.r, 200) << i;
    EXPECT_NEAR(centre.g, i * 5, 1) << i;
    EXPECT_NEAR(centre.b, 255 - i * 5, 1) << i;
  }

  // Only the file changes; the catalog still lists all 40 pictures. The new renderer reads the
  // folder again and so meets the broken one.
  assets.art("p23.svg", "broken");
  std::string error;
  EXPECT_EQ(createOffscreenRenderer(480, 800, assets.catalog, assets.dir(), error), nullptr);
  EXPECT_NE(error.find("p23.svg"), std::string::npos) << error;
}

}  // namespace
}  // namespace vk::sdl::test
