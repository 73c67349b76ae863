/*
 * Checks that the menu's captions, pictures and music follow the shared state, the language and
 * the screen size. A test changes a field through bm() or taps the menu, lets a frame run so that
 * the scene catches up, and then reads labels and images by name. Language, screen size and saved
 * settings go in through the options, before the game is built. The fixture runs one frame itself,
 * so texts and sizes can be read straight after construction.
 */
#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

using test::MenuGame;
using test::TestGameOptions;

// Language and screen size must be in the options before the game exists, so each combination
// needs a game of its own.
MenuGame inLanguage(const char* language, int w = 480, int h = 800) {
  TestGameOptions o;
  o.language = language;
  o.screenW = w;
  o.screenH = h;
  return MenuGame(o);
}

TEST(Captions, RussianForRussianUkrainianAndBelarusianEnglishOtherwise) {
  struct Case {
    const char* language;
    bool russian;
  };
  // "Unknown" stands for a language with no texts of its own: like German, it falls back to
  // English.
  const Case cases[] = {{"Russian", true}, {"Ukrainian", true}, {"Belarusian", true},
                        {"English", false}, {"German", false}, {"Unknown", false}};
  for (const Case& c : cases) {
    MenuGame g = inLanguage(c.language);
    const char* start = c.russian ? "СТАРТ" : "START";
    EXPECT_EQ(g.label("TextStart").text, start) << c.language;
    EXPECT_EQ(g.label("TextSetCar").text,
              c.russian ? "ВЫБЕРИ АВТОМОБИЛЬ И ЕГО ЦВЕТ" : "CHOOSE THE CAR AND ITS COLOR");
    EXPECT_EQ(g.label("TextSetControl").text,
              c.russian ? "ВЫБЕРИ СПОСОБ УПРАВЛЕНИЯ" : "CHOOSE A CAR CONTROL MODE");
    EXPECT_EQ(g.label("TextSetSound").text, c.russian ? "ЗВУК" : "SOUND");
    EXPECT_EQ(g.label("TextSetMusic").text, c.russian ? "МУЗЫКА" : "MUSIC");
    EXPECT_EQ(g.label("TextPolitika").text, c.russian ? "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ" : "PRIVACY POLICY");
    // A new game has no record, so this caption shows its empty form here.
    EXPECT_EQ(g.label("TextRekord").text, c.russian ? "РЕКОРДА ЕЩЕ НЕТ" : "NO RECORD YET");
  }
}

TEST(Captions, SizesAndOffsetsScaleWithTheScreen) {
  struct Case {
    int w, h;
    int start, small, privacy;
    float startY, soundX, soundY, recordY;
  };
  // Font sizes and vertical offsets grow with height / 800, horizontal offsets with width / 480.
  // At 1080x1920 the factors are 2.4 and 2.25: START is 25 x 2.4 = 60, and the sound caption's x
  // is -100 x 2.25 = -225. Font sizes are cut and not rounded: 18 x 2.4 = 43.2 gives 43, and 12 x
  // 2.4 = 28.8 gives 28.
  const Case cases[] = {{480, 800, 25, 18, 12, -295, -100, -154, 302},
                        {1080, 2400, 75, 54, 36, -885, -225, -462, 906},
                        {1080, 1920, 60, 43, 28, -708, -225, -369.6f, 724.8f}};
  for (const Case& c : cases) {
    MenuGame g = inLanguage("English", c.w, c.h);
    EXPECT_EQ(g.label("TextStart").fontSize, c.start) << c.h;
    EXPECT_EQ(g.label("TextSetCar").fontSize, c.small) << c.h;
    EXPECT_EQ(g.label("TextRekord").fontSize, c.small) << c.h;
    EXPECT_EQ(g.label("TextPolitika").fontSize, c.privacy) << c.h;
    EXPECT_FLOAT_EQ(g.label("TextStart").pixelOffset.y, c.startY);
    EXPECT_FLOAT_EQ(g.label("TextSetSound").pixelOffset.x, c.soundX);
    EXPECT_FLOAT_EQ(g.label("TextSetSound").pixelOffset.y, c.soundY);
    // The music caption mirrors the sound caption about the middle of the screen.
    EXPECT_FLOAT_EQ(g.label("TextSetMusic").pixelOffset.x, -c.soundX);
    EXPECT_NEAR(g.label("TextRekord").pixelOffset.y, c.recordY, 1e-3);
  }
}

TEST(Captions, TheRecordCaptionShowsMetresOfTheChosenType) {
  struct Case {
    int record;
    const char* english;
    const char* russian;
  };
  // A metre is 15 units of the stored record, with the remainder dropped: 1499 / 15 gives 99. A
  // record of 14 shows as 0 metres but still counts as one, while 0 and negative values count as
  // none.
  const Case cases[] = {{0, "NO RECORD YET", "РЕКОРДА ЕЩЕ НЕТ"},
                        {-5, "NO RECORD YET", "РЕКОРДА ЕЩЕ НЕТ"},
                        {14, "BEST RESULT 0 METERS", "ВАШ РЕКОРД 0 МЕТРОВ"},
                        {1499, "BEST RESULT 99 METERS", "ВАШ РЕКОРД 99 МЕТРОВ"},
                        {150000, "BEST RESULT 10000 METERS", "ВАШ РЕКОРД 10000 МЕТРОВ"}};
  for (const Case& c : cases) {
    for (const char* lang : {"English", "Russian"}) {
      MenuGame g = inLanguage(lang);
      // Type and record field must belong together: with type 3 chosen, the caption reads
      // recordDistance3.
      g.bm().tipCar = 3;
      g.bm().recordDistance3 = c.record;
      g.frames(1);
      EXPECT_EQ(g.label("TextRekord").text, std::string(lang) == "English" ? c.english : c.russian);
    }
  }
}

TEST(Captions, TheRecordFollowsTheCarTypeAndKeepsItsTextForATypeOutOfRange) {
  MenuGame g = inLanguage("English");
  // 3000 / 15 = 200 metres, stored for type 2 while type 1 is still chosen, so the text appears
  // only once the type changes.
  g.bm().recordDistance2 = 3000;
  g.tap(0.9f, 0.67f);  // next type: 2
  g.frames(1);
  EXPECT_EQ(g.label("TextRekord").text, "BEST RESULT 200 METERS");
  // Type 7 has no record to read. The caption keeps its last text and is neither cleared nor set
  // to "no record".
  g.bm().tipCar = 7;
  g.frames(1);
  EXPECT_EQ(g.label("TextRekord").text, "BEST RESULT 200 METERS");
}

TEST(Captions, EverythingOfTheMenuHidesInARunAndShowsAgainInTheMenu) {
  MenuGame g = inLanguage("English");
  // The SoundOff mark shows only while sound is off, so without this line the check of all images
  // would fail. Music starts off, so its mark needs no such step.
  g.bm().soundOn = 0;
  g.frames(1);
  const char* labels[] = {"TextStart", "TextSetCar", "TextSetControl", "TextSetSound", "TextSetMusic",
                          "TextPolitika", "TextRekord"};
  const char* images[] = {"Meny", "ImageCar", "MarkerControl", "SoundOff", "MusicOff"};
  for (const char* l : labels) EXPECT_TRUE(g.label(l).shown) << l;
  for (const char* i : images) EXPECT_TRUE(g.image(i).shown) << i;
  g.bm().faza_Game = 2;
  g.frames(1);
  for (const char* l : labels) EXPECT_FALSE(g.label(l).shown) << l;
  for (const char* i : images) EXPECT_FALSE(g.image(i).shown) << i;
  g.bm().faza_Game = 1;
  g.frames(1);
  for (const char* l : labels) EXPECT_TRUE(g.label(l).shown) << l;
  for (const char* i : images) EXPECT_TRUE(g.image(i).shown) << i;
}

TEST(Preview, FollowsTypeAndColourByTheNextFrame) {
  MenuGame g;
  const AssetCatalog& a = g.game->assets();
  EXPECT_EQ(a.pictureName(g.image("ImageCar").picture), "imageCarLK");
  g.tap(0.9f, 0.67f);   // type 2
  g.tap(0.8f, 0.51f);   // green
  g.frames(1);
  EXPECT_EQ(a.pictureName(g.image("ImageCar").picture), "imageCarDZ");
  // Written straight into the state, with no tap: the picture follows the fields themselves and
  // not the menu's buttons.
  g.bm().tipCar = 4;
  g.bm().cvetCar = 2;
  g.frames(1);
  EXPECT_EQ(a.pictureName(g.image("ImageCar").picture), "imageCarAJ");
  g.bm().cvetCar = 0;  // out of range: the picture stays
  g.frames(1);
  EXPECT_EQ(a.pictureName(g.image("ImageCar").picture), "imageCarAJ");
  // Positions count from the middle of the screen: x -115 with a width of 230 centres the picture.
  const PixelRect r = g.image("ImageCar").rect;
  EXPECT_FLOAT_EQ(r.x, -115);
  EXPECT_FLOAT_EQ(r.y, 55);
  EXPECT_FLOAT_EQ(r.w, 230);
  EXPECT_FLOAT_EQ(r.h, 160);
}

TEST(Marks, TheMarkerFramesTheChosenModeAndTheOffMarksFollowTheirSwitches) {
  MenuGame g(TestGameOptions::screen(1080, 2400));
  // 1080 / 480 = 2.25 across and 2400 / 800 = 3 up, so each axis has its own factor. The marker is
  // 186 wide and starts at -193 for the wheel or 7 for the arrows, which lie mirrored about the
  // middle.
  EXPECT_FLOAT_EQ(g.image("MarkerControl").rect.x, -193 * 2.25f);
  EXPECT_FLOAT_EQ(g.image("MarkerControl").rect.y, -148 * 3.0f);
  EXPECT_FLOAT_EQ(g.image("MarkerControl").rect.w, 186 * 2.25f);
  g.tap(0.7f, 0.37f);
  g.frames(1);
  EXPECT_FLOAT_EQ(g.image("MarkerControl").rect.x, 7 * 2.25f);
  // Mode 5 is neither wheel nor arrows, so the marker stays where the last valid mode put it.
  g.bm().controlCar = 5;
  g.frames(1);
  EXPECT_FLOAT_EQ(g.image("MarkerControl").rect.x, 7 * 2.25f);

  EXPECT_FALSE(g.image("SoundOff").shown);
  EXPECT_TRUE(g.image("MusicOff").shown);  // music starts off
  g.tap(0.3f, 0.22f);  // sound off
  g.tap(0.7f, 0.22f);  // music on
  g.frames(1);
  EXPECT_TRUE(g.image("SoundOff").shown);
  EXPECT_FALSE(g.image("MusicOff").shown);
  EXPECT_FLOAT_EQ(g.image("SoundOff").rect.x, -135 * 2.25f);
  EXPECT_FLOAT_EQ(g.image("MusicOff").rect.x, 65 * 2.25f);
  EXPECT_FLOAT_EQ(g.image("MusicOff").rect.h, 68 * 3.0f);
}

TEST(Music, StartsAndStopsWithItsSwitchWhateverTheSoundSwitchSays) {
  // Sound off and sound on must give the same result: musicOn alone decides whether the music
  // plays.
  for (int sound : {0, 1}) {
    MenuGame g;
    g.bm().soundOn = sound;
    const SoundSource& music = *g.scene().get("FonMusic").sound();
    g.frames(2);
    EXPECT_FALSE(music.isPlaying());
    g.bm().musicOn = 1;
    g.frames(1);
    EXPECT_TRUE(music.isPlaying()) << "sound " << sound;
    g.bm().faza_Game = 2;  // plays on in a run
    g.seconds(3);
    EXPECT_TRUE(music.isPlaying());
    g.bm().musicOn = 0;
    g.frames(1);
    EXPECT_FALSE(music.isPlaying());
  }
}

TEST(Music, PlaysFromTheStartWhenSavedOn) {
  test::TempDir dir;
  // The file has to exist before the game is built, because saved settings are read at the start.
  // `dir` is declared ahead of the game and so outlives it.
  test::writeFile(dir.file("settings.txt"), "musicOn=1\n");
  TestGameOptions o;
  o.dataDir = dir.path();
  MenuGame g(o);
  EXPECT_TRUE(g.scene().get("FonMusic").sound()->isPlaying());
  EXPECT_TRUE(g.scene().get("FonMusic").sound()->loop());
}

}  // namespace
}  // namespace vk
