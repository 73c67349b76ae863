// Every screen of the game at phone shapes from 9:16 to 9:21, in both
// languages, laid out as the renderer draws it: each shown label lies on the
// screen and on its plate's text area, each plate keeps its art's shape, the
// answers stand centred on their plates inside the bands that answer.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "platform/screen_layout.h"
#include "platform/sdl/sdl_backend.h"
#include "support/test_game.h"

namespace vk {
namespace {

using test::TestGame;

// The aspect ratio of an SVG file of the art folder, from its own width and
// height: what the picture's shape really is.
float svgAspect(const std::string& file) {
  static std::map<std::string, float> known;
  auto it = known.find(file);
  if (it != known.end()) return it->second;
  // The source folder's copy: the asset folder keeps its pictures compressed.
  std::ifstream in(std::string(VK_SOURCE_ART_DIR) + "/" + file);
  std::stringstream text;
  text << in.rdbuf();
  const std::string svg = text.str();
  std::smatch m;
  const std::regex size("<svg[^>]*\\swidth=\"([0-9.]+)\"[^>]*\\sheight=\"([0-9.]+)\"");
  float aspect = 0.0f;
  if (std::regex_search(svg, m, size)) aspect = std::stof(m[1]) / std::stof(m[2]);
  EXPECT_GT(aspect, 0.0f) << file << " has no size";
  return known[file] = aspect;
}

bool inside(const PixelRect& r, const PixelRect& within, float slack = 0.01f) {
  return r.x >= within.x - slack && r.y >= within.y - slack && r.x + r.w <= within.x + within.w + slack &&
         r.y + r.h <= within.y + within.h + slack;
}

std::string str(const PixelRect& r) {
  std::ostringstream s;
  s << "[" << r.x << ", " << r.y << " " << r.w << " x " << r.h << "]";
  return s.str();
}

float aspectOf(const PixelRect& r) { return r.w / r.h; }

class ScreenGame : public TestGame {
 public:
  ScreenGame(int w, int h, const std::string& language) : TestGame(options(w, h, language)), w_(w), h_(h) {
    frames(1);
  }

  static test::TestGameOptions options(int w, int h, const std::string& language) {
    test::TestGameOptions o = test::TestGameOptions::screen(w, h);
    o.language = language;
    return o;
  }
  void tap(float fx, float fy) {
    input.pointerDown(fx * w_, fy * h_);
    input.pointerUp();
    frames(1);
  }
  void hold(float fx, float fy) { input.pointerDown(fx * w_, fy * h_); }
  void release() { input.pointerUp(); }
  // From the menu into a run past its countdown, or `seconds` into it.
  void startRun(float seconds = 3.5f) {
    tap(0.5f, 0.11f);
    this->seconds(seconds);
  }
  // A wreck now; frames until the end-of-run screen shows, then `after` seconds.
  void wreck(float after) {
    bm().isprCar = 0;
    for (int i = 0; i < 1200 && !scene().get("EndGame").label()->shown; ++i) frames(1);
    seconds(after);
  }

  int w_, h_;
};

struct Screen {
  const char* name;
  std::function<void(ScreenGame&)> reach;
  std::vector<const char*> labels;  // shown on it, each on its plate
  std::vector<const char*> images;  // drawn on it besides
};

const std::vector<const char*> kMenuLabels{"TextRekord", "TextSetCar", "TextSetControl", "TextSetSound",
                                           "TextSetMusic", "TextStart", "TextPolitika"};
const std::vector<const char*> kMenuPlates{"Meny", "MenyRoad", "MenyRecord", "MenyShowroom", "MenyTypeBack",
                                           "MenyTypeNext", "MenyWheel", "MenyArrows", "MenySound", "MenyMusic",
                                           "MenyStart", "MenyPolicy", "MenySwatchK", "MenySwatchZ", "ImageCar",
                                           "MarkerControl"};

template <class... More>
std::vector<const char*> with(std::vector<const char*> list, More... more) {
  (list.push_back(more), ...);
  return list;
}

constexpr int kSixDigitRecord = 999999 * 15;

// A run in the control mode, steered to the left for a moment.
std::function<void(ScreenGame&)> driving(int mode) {
  return [mode](ScreenGame& g) {
    g.bm().controlCar = mode;
    g.startRun();
    g.hold(0.2f, 0.1f);
    g.frames(5);
  };
}

std::vector<Screen> screens() {
  using G = ScreenGame;
  return {
      {"menu, wheel", [](G&) {}, kMenuLabels, kMenuPlates},
      {"menu, arrows, music on",
       [](G& g) {
         g.bm().controlCar = 2;
         g.bm().musicOn = 1;
         g.frames(1);
       },
       kMenuLabels, kMenuPlates},
      {"menu, sound and music off",
       [](G& g) {
         g.bm().soundOn = 0;
         g.bm().musicOn = 0;
         g.frames(1);
       },
       kMenuLabels, with(kMenuPlates, "SoundOff", "MusicOff")},
      {"menu, a six-digit record",
       [](G& g) {
         g.bm().recordDistance1 = kSixDigitRecord;
         g.frames(1);
       },
       kMenuLabels, kMenuPlates},
      {"quit dialog",
       [](G& g) {
         g.bm().recordDistance1 = kSixDigitRecord;
         g.bm().flagExitGame = true;
         g.frames(1);
       },
       with(kMenuLabels, "ExitGame"), {"Podlojka", "ExitPanel", "ExitGameYes", "ExitGameNo"}},
      {"countdown", [](G& g) { g.startRun(0.5f); }, {"OtschetStart", "TextDistance"},
       {"OtschetStartDisc", "TextDistanceStrip"}},
      {"driving by the wheel", driving(1), {"TextDistance"}, {"TextDistanceStrip"}},
      {"driving by the arrows", driving(2), {"TextDistance"}, {"TextDistanceStrip"}},
      {"stop dialog",
       [](G& g) {
         g.startRun();
         g.bm().opros_Stop = true;
         g.frames(1);
       },
       {"StopGame", "TextDistance"}, {"StopGameYes", "StopGameNo", "TextDistanceStrip"}},
      {"explosion",
       [](G& g) {
         g.startRun();
         g.bm().isprCar = 0;
         g.frames(14);
       },
       {"TextDistance"}, {"TextDistanceStrip"}},
      {"new record, stars",
       [](G& g) {
         g.startRun();
         g.bm().recordDistance1 = 1500;
         g.bm().proDistance = 6000;
         g.wreck(3.0f);
       },
       {"EndGame", "TextDistance"}, {"TextDistanceStrip"}},
      {"short of the record",
       [](G& g) {
         g.bm().recordDistance1 = kSixDigitRecord;
         g.startRun();
         g.bm().proDistance = 149985;  // 9999 metres
         g.wreck(0.5f);
       },
       {"EndGame", "TextDistance"}, {"TextDistanceStrip"}},
      {"no record yet",
       [](G& g) {
         g.startRun();
         g.wreck(0.5f);
       },
       {"EndGame", "TextDistance"}, {"TextDistanceStrip"}},
      {"rate prompt",
       [](G& g) {
         g.bm().ocenka = 5;
         g.device.network = true;
         g.startRun();
         g.bm().Internet = true;
         g.wreck(0.5f);
       },
       {"EndGame", "TextDistance"}, {"TextDistanceStrip", "Ocenka"}},
  };
}

class EveryScreen : public testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    text_ = sdl::openTextMeasure(test::assetDir(), error);
    ASSERT_TRUE(text_) << error;
  }

  // Everything `screen` shows, where the renderer draws it.
  void expectOnPlates(ScreenGame& g, const Screen& screen, const std::string& where) {
    const AssetCatalog& assets = g.game->assets();
    const ArtShapes shapes(assets);
    ScreenLayout layout;
    layout.update(g.scene(), shapes, *text_, g.w_, g.h_);
    const PixelRect whole{0, 0, static_cast<float>(g.w_), static_cast<float>(g.h_)};

    for (const char* name : screen.labels) {
      const GameObject& o = g.scene().get(name);
      const TextLabel& l = *o.label();
      const LabelPlacement& placed = layout.label(o);
      ASSERT_TRUE(placed.drawn) << where << ": " << name << " is not drawn";
      EXPECT_TRUE(inside(placed.rect, whole)) << where << ": " << name << " " << str(placed.rect) << " off the screen";
      // Shrunk onto its plate where it must be, but never out of reading.
      EXPECT_GE(placed.scale, 0.6f) << where << ": " << name << " \"" << l.text << "\"";
      ASSERT_TRUE(l.plate) << where << ": " << name << " has no plate";
      PixelRect plate, area;
      ASSERT_TRUE(layout.plateRect(*l.plate, plate)) << where << ": " << name << "'s plate is not shown";
      ASSERT_TRUE(layout.textArea(*l.plate, area));
      EXPECT_TRUE(inside(placed.rect, plate))
          << where << ": " << name << " " << str(placed.rect) << " off its plate " << str(plate);
      EXPECT_TRUE(inside(placed.rect, area))
          << where << ": " << name << " " << str(placed.rect) << " off its plate's text area " << str(area);
    }
    for (const char* name : screen.images)
      EXPECT_TRUE(layout.image(g.scene().get(name)).drawn) << where << ": " << name << " is not drawn";

    int pictures = 0;
    for (const auto& o : g.scene().objects()) {
      const ScreenImage* img = o->image();
      if (!img || !layout.image(*o).drawn) continue;
      ++pictures;
      const PixelRect r = layout.image(*o).rect;
      const PictureSpec& spec = assets.pictureSpec(img->picture);
      const std::string what = where + ": " + o->name() + " " + str(r);
      ASSERT_NE(spec.fit, PictureFit::Stretch) << what << " is stretched";
      if (spec.fit == PictureFit::Frame) continue;  // a panel: its corners keep their shape
      EXPECT_NEAR(aspectOf(r) / svgAspect(spec.svg.file), 1.0f, 0.01f) << what << " lost its shape";
      // Inside its rectangle: a button's region, an answer's band.
      if (spec.fit == PictureFit::Inside)
        EXPECT_TRUE(inside(r, screenRect(*img, g.w_, g.h_)))
            << what << " overhangs its rectangle " << str(screenRect(*img, g.w_, g.h_));
      if (img->word.label) expectOnItsWord(layout, *o, what);
    }
    EXPECT_GE(pictures, static_cast<int>(screen.images.size())) << where;

    // The world pictures that labels lie on, and the stars.
    for (const char* name : {"StopGame", "EndGame", "EndStar"}) {
      const GameObject& o = g.scene().get(name);
      PixelRect r;
      if (!o.sprite()->enabled || !layout.plateRect(o, r)) continue;
      const SpriteSpec& spec = assets.spriteSpec(o.sprite()->sprite);
      EXPECT_NEAR(aspectOf(r) / svgAspect(spec.svg.file), 1.0f, 0.01f) << where << ": " << name << " lost its shape";
      EXPECT_TRUE(inside(r, whole)) << where << ": " << name << " " << str(r) << " off the screen";
    }
  }

  // An answer's plate: centred on its word, the word on it, inside its band.
  void expectOnItsWord(const ScreenLayout& layout, const GameObject& o, const std::string& what) {
    const WordPlate& wp = o.image()->word;
    const PixelRect r = layout.image(o).rect;
    const LabelPlacement& placed = layout.label(*wp.label);
    const TextMetrics::Line& line = layout.metrics(*wp.label).lines.at(static_cast<size_t>(wp.line));
    const BlockRect& word = line.words.at(static_cast<size_t>(wp.word));
    const Vec2 a = placed.toScreen(static_cast<float>(word.x), static_cast<float>(word.y));
    const Vec2 b = placed.toScreen(static_cast<float>(word.x + word.w), static_cast<float>(word.y + word.h));
    const PixelRect ink{a.x, b.y, b.x - a.x, a.y - b.y};
    const float capsMiddle = placed.toScreen(0, (line.capTop + line.baseline) / 2.0f).y;
    EXPECT_NEAR(r.x + r.w / 2, (ink.x + ink.x + ink.w) / 2, 1.0f) << what << " off its word " << str(ink);
    EXPECT_NEAR(r.y + r.h / 2, capsMiddle, 1.0f) << what << " off its word's capitals";
    EXPECT_TRUE(inside(ink, r)) << what << ": its word " << str(ink) << " overhangs it";
  }

  std::unique_ptr<TextMeasure> text_;
};

TEST_F(EveryScreen, LabelsLieOnTheirPlatesAndPlatesKeepTheirShape) {
  struct Size {
    int w, h;
  };
  // 9:15 (the reference), 9:16, 9:20, 9:21 and 9:20 at a finer density.
  const Size sizes[] = {{480, 800}, {1080, 1920}, {1080, 2400}, {1080, 2520}, {1440, 3200}};
  for (const Size size : sizes) {
    for (const char* language : {"English", "Russian"}) {
      for (const Screen& screen : screens()) {
        std::ostringstream where;
        where << screen.name << ", " << language << ", " << size.w << "x" << size.h;
        ScreenGame g(size.w, size.h, language);
        screen.reach(g);
        expectOnPlates(g, screen, where.str());
      }
    }
  }
}

// A game laid out again for each of five shapes in turn (a window resized,
// made full screen and back) draws every screen as one started at that shape:
// each label on its plate, and every picture and label where a fresh start
// puts them.
TEST_F(EveryScreen, AGameResizedThroughFiveShapesLaysOutAsOneStartedAtEach) {
  struct Size {
    int w, h;
  };
  // 9:16, 9:21, 9:20, 9:20 at a finer density, and back to the 3:5 start.
  const Size sizes[] = {{1080, 1920}, {1080, 2520}, {1080, 2400}, {1440, 3200}, {480, 800}};
  for (const Screen& screen : screens()) {
    ScreenGame g(480, 800, "English");
    screen.reach(g);
    int step = 0;
    for (const Size size : sizes) {
      ++step;
      std::ostringstream where;
      where << screen.name << ", resized to " << size.w << "x" << size.h;
      g.game->resize(size.w, size.h);
      g.w_ = size.w;
      g.h_ = size.h;
      g.frames(1);
      expectOnPlates(g, screen, where.str());

      ScreenGame fresh(size.w, size.h, "English");
      screen.reach(fresh);
      fresh.frames(step);
      const ArtShapes shapes(g.game->assets()), freshShapes(fresh.game->assets());
      ScreenLayout resized, started;
      resized.update(g.scene(), shapes, *text_, size.w, size.h);
      started.update(fresh.scene(), freshShapes, *text_, size.w, size.h);
      for (const auto& o : g.scene().objects()) {
        const GameObject& twin = fresh.scene().get(o->name());
        if (o->image()) {
          ASSERT_EQ(resized.image(*o).drawn, started.image(twin).drawn) << where.str() << ": " << o->name();
          if (resized.image(*o).drawn)
            EXPECT_EQ(str(resized.image(*o).rect), str(started.image(twin).rect)) << where.str() << ": " << o->name();
        }
        // A label whose text the run changed in the frames between is not comparable.
        if (o->label() && o->label()->text == twin.label()->text && resized.label(*o).drawn) {
          EXPECT_EQ(str(resized.label(*o).rect), str(started.label(twin).rect)) << where.str() << ": " << o->name();
          EXPECT_EQ(o->label()->fontSize, twin.label()->fontSize) << where.str() << ": " << o->name();
        }
        if (o->sprite() && o->sprite()->enabled && !o->script() && twin.sprite()->enabled) {
          EXPECT_EQ(o->transform.scaleX, twin.transform.scaleX) << where.str() << ": " << o->name();
        }
      }
    }
  }
}

// The record pill's stars stand at its ends and reach 31.5 of its 442 pixels
// in from each (tools/art/ui.py); the record, however long, stays between them.
TEST_F(EveryScreen, TheRecordStaysBetweenThePillsStars) {
  constexpr float kStarsReach = 31.5f / 442.0f;
  struct Size {
    int w, h;
  };
  for (const Size size : {Size{480, 800}, Size{1080, 2400}, Size{1080, 2520}}) {
    for (const char* language : {"English", "Russian"}) {
      for (const int metres : {0, 7, 12345, 999999}) {
        ScreenGame g(size.w, size.h, language);
        g.bm().recordDistance1 = metres * 15;
        g.frames(1);
        const ArtShapes shapes(g.game->assets());
        ScreenLayout layout;
        layout.update(g.scene(), shapes, *text_, size.w, size.h);
        const GameObject& record = g.scene().get("TextRekord");
        PixelRect pill;
        ASSERT_TRUE(layout.plateRect(*record.label()->plate, pill));
        const PixelRect r = layout.label(record).rect;
        const std::string where = std::string(language) + " " + std::to_string(metres) + " m, " +
                                  std::to_string(size.w) + "x" + std::to_string(size.h) + ": " + str(r) + " on " +
                                  str(pill) + ", \"" + record.label()->text + "\"";
        ASSERT_TRUE(layout.label(record).drawn) << where;
        EXPECT_GE(r.x, pill.x + kStarsReach * pill.w) << where;
        EXPECT_LE(r.x + r.w, pill.x + pill.w - kStarsReach * pill.w) << where;
        EXPECT_GE(layout.label(record).scale, 0.6f) << where;
      }
    }
  }
}

}  // namespace
}  // namespace vk
