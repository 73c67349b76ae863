// The menu: a background that covers the screen, a plate for every button
// drawn inside the region that answers it at the plate's own shape, two
// panels that group the control buttons and the switches with their
// captions, the captions on their plates, the car preview, the marks, the
// music and the quit dialog.

#include "menu/menu_parts.h"

#include <array>
#include <memory>
#include <string>

#include "menu/exit_game.h"
#include "menu/fixed_caption.h"
#include "menu/fon_music.h"
#include "menu/image_car.h"
#include "menu/marker_control.h"
#include "menu/meny.h"
#include "menu/switch_mark.h"
#include "menu/text_rekord.h"
#include "platform/scene.h"
#include "scene/scene_helpers.h"

namespace vk::game {
namespace {

// A plate of the menu: its picture (its SVG's size in reference pixels) and
// the part of the screen it is drawn inside, centred unless `align` says
// otherwise. The button plates fill the regions their buttons answer in.
struct MenuPlate {
  const char* name;  // the object's and the picture's
  const char* file;
  Vec2 art;
  ScreenArea area;
  int order;
  Vec2 align{0.5f, 0.5f};
};

// The car preview's frame: the preview's rectangle with the window's rim.
constexpr ScreenArea kShowroom = {119.0f / 480, 361.0f / 480, 450.0f / 800, 620.0f / 800};

// The panels: the control mode's, from under the colour swatches to its
// buttons, with its caption in the band along its top; and the switches',
// whose band holds the SOUND and MUSIC captions, just below it.
constexpr ScreenArea kControlPanel = {0.045f, 0.955f, 0.33125f, 0.48f};
constexpr ScreenArea kSwitchPanel = {0.045f, 0.955f, 0.155f, 0.32625f};

namespace order = screen_order;
const std::array<MenuPlate, 14> kPlates{{
    {"MenyRoad", "menu_road.svg", {480, 96}, {0.0f, 1.0f, 0.85f, 1.0f}, order::kMenuPlates, {0.5f, 1.0f}},
    {"MenyRecord", "menu_record.svg", {442, 40}, {0.04f, 0.96f, 0.8525f, 0.9025f}, order::kMenuPlates},
    {"MenyCaption", "menu_caption.svg", {461, 38}, {0.02f, 0.98f, 0.7925f, 0.84f}, order::kMenuPlates},
    {"MenyShowroom", "menu_showroom.svg", {242, 170}, kShowroom, order::kMenuPlates},
    {"MenyTypeBack", "menu_type_back.svg", {120, 112}, areaOf(Meny::kTypeBack), order::kMenuPlates},
    {"MenyTypeNext", "menu_type_next.svg", {120, 112}, areaOf(Meny::kTypeNext), order::kMenuPlates},
    {"MenyWheel", "menu_control_wheel.svg", {178, 80}, areaOf(Meny::kWheelMode), order::kMenuPlates},
    {"MenyArrows", "menu_control_arrows.svg", {178, 80}, areaOf(Meny::kArrowMode), order::kMenuPlates},
    {"MenySound", "menu_switch_sound.svg", {178, 80}, areaOf(Meny::kSoundSwitch), order::kMenuPlates},
    {"MenyMusic", "menu_switch_music.svg", {178, 80}, areaOf(Meny::kMusicSwitch), order::kMenuPlates},
    {"MenyStart", "menu_start.svg", {160, 64}, areaOf(Meny::kStart), order::kMenuPlates},
    {"MenyPolicy", "menu_policy.svg", {288, 40}, areaOf(Meny::kPolicy), order::kMenuPlates},
    {"MenyControlPanel", "menu_panel.svg", {200, 100}, kControlPanel, order::kMenuPanels},
    {"MenySwitchPanel", "menu_panel.svg", {200, 100}, kSwitchPanel, order::kMenuPanels},
}};

// Where the captions may put their text, in fractions of their plates: the
// record between the pill's stars, START on the button's upper face, the
// panels' captions in their bands.
constexpr Insets kRecordText{40.0f / 442, 4.0f / 40, 40.0f / 442, 4.0f / 40};
constexpr Insets kCaptionText{14.0f / 461, 3.0f / 38, 14.0f / 461, 3.0f / 38};
constexpr Insets kStartText{8.0f / 160, 3.0f / 64, 8.0f / 160, 33.0f / 64};
constexpr Insets kPolicyText{12.0f / 288, 5.0f / 40, 12.0f / 288, 5.0f / 40};
constexpr Insets kPanelText{6.0f / 200, 3.0f / 100, 6.0f / 200, 3.0f / 100};
// The panels' corners, which keep their shape; the top one holds the band.
constexpr Insets kPanelCorners{24.0f / 200, 30.0f / 100, 24.0f / 200, 22.0f / 100};

// The plate each fixed caption lies on.
struct CaptionPlate {
  const char* caption;
  const char* plate;
};
constexpr std::array<CaptionPlate, 6> kCaptionPlates{{
    {"TextSetCar", "MenyCaption"},
    {"TextSetControl", "MenyControlPanel"},
    {"TextSetSound", "MenySwitchPanel"},
    {"TextSetMusic", "MenySwitchPanel"},
    {"TextStart", "MenyStart"},
    {"TextPolitika", "MenyPolicy"},
}};

// The quit dialog's panel: as wide as the answers' bands allow on any screen,
// round the middle of its question and answers.
constexpr ScreenArea kExitPanel{0.04f, 0.96f, 0.3475f, 0.7475f};
constexpr Vec2 kExitPanelArt{442.0f, 202.0f};
constexpr Insets kExitPanelText{14.0f / 442, 8.0f / 202, 14.0f / 442, 8.0f / 202};

PictureSpec menuPicture(const MenuPlate& p, int screenW, int screenH) {
  PictureSpec spec = platePicture({p.file, {}}, p.art, pixelsOf(p.area, screenW, screenH));
  const std::string name = p.name;
  if (name == "MenyControlPanel" || name == "MenySwitchPanel") {
    spec.fit = PictureFit::Frame;
    spec.frame = kPanelCorners;
    spec.textArea = kPanelText;
  }
  if (name == "MenyRecord") spec.textArea = kRecordText;
  if (name == "MenyCaption") spec.textArea = kCaptionText;
  if (name == "MenyStart") spec.textArea = kStartText;
  if (name == "MenyPolicy") spec.textArea = kPolicyText;
  return spec;
}

PictureSpec inside(SvgRecipe svg, Vec2 art) {
  PictureSpec spec{std::move(svg), art};
  spec.fit = PictureFit::Inside;
  return spec;
}

// A colour swatch's plate, in the region of its colour.
std::string swatchName(int colour) { return std::string("MenySwatch") + colourLetter(colour); }

// A picture the scripts place about the screen's centre.
ScreenImage& addPicture(GameObject& o, PictureId picture, int order, bool shown) {
  ScreenImage& img = addScreenPicture(o, picture, order, {0.5f, 0.5f});
  img.shown = shown;
  return img;
}

}  // namespace

void registerMenuAssets(AssetCatalog& assets, int screenW, int screenH) {
  // The background covers the screen at its own shape: nothing in it needs a place.
  PictureSpec background{{"menu_background.svg", {}}, {480, 800}};
  background.fit = PictureFit::Cover;
  // Gradients and faint beams: stretched from a quarter of the resolution it
  // looks the same (no pixel of the menu moves by more than 4 levels of 255),
  // at a sixteenth of the memory and rasterising time.
  background.resolution = 0.25f;
  assets.addPicture("Meny", background);
  for (const MenuPlate& p : kPlates) {
    if (p.name == std::string("MenySwitchPanel")) continue;  // the control panel's picture
    assets.addPicture(p.name == std::string("MenyControlPanel") ? "MenyPanel" : p.name,
                      menuPicture(p, screenW, screenH));
  }
  for (int colour = 1; colour <= 4; ++colour)
    assets.addPicture(swatchName(colour), platePicture(painted("menu_swatch.svg", colour), {82, 64},
                                                       pixelsOf(areaOf(Meny::kColour[colour - 1]), screenW, screenH)));
  // The marks before the sixteen previews, of which the menu shows one: a
  // first start, with no cache to say what its first frame draws, rasterises
  // in this order.
  assets.addPicture("MarkerControl", inside({"marker_control.svg", {}}, MarkerControl::kSize));
  assets.addPicture("SoundOff", inside({"mark_sound_off.svg", {}}, SwitchMark::kSize));
  assets.addPicture("MusicOff", inside({"mark_music_off.svg", {}}, SwitchMark::kSize));
  for (int type = 1; type <= 4; ++type)
    for (int colour = 1; colour <= 4; ++colour)
      assets.addPicture(std::string("imageCar") + typeLetter(type) + colourLetter(colour),
                        inside(painted(std::string("preview_") + typeStem(type) + ".svg", colour), ImageCar::kSize));

  // The quit dialog: a shade over the whole menu (flat, so a small raster
  // covers any screen), its panel and the answers' plates.
  PictureSpec shade{{"dialog_dim.svg", {}}, {480, 800}};
  shade.fit = PictureFit::Cover;
  shade.pixels = {48, 80};
  assets.addPicture("PodlojkaExit", shade);
  PictureSpec panel = platePicture({"dialog_quit.svg", {}}, kExitPanelArt, pixelsOf(kExitPanel, screenW, screenH));
  panel.textArea = kExitPanelText;
  assets.addPicture("ExitPanel", panel);
  assets.addPicture("AnswerYes", inside({"answer_yes.svg", {}}, {104, 55}));
  assets.addPicture("AnswerNo", inside({"answer_no.svg", {}}, {104, 55}));
  assets.addPicture("AnswerFocus", inside({"answer_focus.svg", {}}, {104, 55}));
  assets.addClip("music", {"music.ogg"});
}

void buildMenuObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env) {
  const ClipId click = assets.clip("clickSound");

  GameObject& menu = scene.add("Meny");
  addPicture(menu, assets.picture("Meny"), order::kMenu, true).catchesPointer = true;
  addSoundSource(menu, assets, env);
  menu.attach(std::make_unique<Meny>(shared, click));

  // The plates show with the menu's picture; presses fall through to it.
  for (const MenuPlate& p : kPlates) {
    const bool panel = p.name == std::string("MenyControlPanel") || p.name == std::string("MenySwitchPanel");
    GameObject& o = scene.add(p.name);
    addPlate(o, assets.picture(panel ? "MenyPanel" : p.name), pixelsOf(p.area, env), p.order, &menu).align = p.align;
  }
  for (int colour = 1; colour <= 4; ++colour)
    addPlate(scene.add(swatchName(colour)), assets.picture(swatchName(colour)),
             pixelsOf(areaOf(Meny::kColour[colour - 1]), env), order::kMenuPlates, &menu);

  for (const CaptionSpec& spec : kFixedCaptions) {
    GameObject& o = scene.add(spec.name);
    TextLabel& l = addCaption(o);
    for (const CaptionPlate& cp : kCaptionPlates)
      if (spec.name == std::string(cp.caption)) l.plate = &scene.get(cp.plate);
    o.attach(std::make_unique<FixedCaption>(shared, spec));
  }
  GameObject& record = scene.add("TextRekord");
  addCaption(record).plate = &scene.get("MenyRecord");
  record.attach(std::make_unique<TextRekord>(shared));

  GameObject& preview = scene.add("ImageCar");
  ImageCar::Pictures pictures{};
  for (int type = 1; type <= 4; ++type)
    for (int colour = 1; colour <= 4; ++colour)
      pictures[static_cast<size_t>(type - 1)][static_cast<size_t>(colour - 1)] =
          assets.picture(std::string("imageCar") + typeLetter(type) + colourLetter(colour));
  addPicture(preview, pictures[0][0], order::kMenuItems, true);
  preview.attach(std::make_unique<ImageCar>(shared, pictures));

  GameObject& marker = scene.add("MarkerControl");
  addPicture(marker, assets.picture("MarkerControl"), order::kMenuMarks, true);
  marker.attach(std::make_unique<MarkerControl>(shared));

  GameObject& soundOff = scene.add("SoundOff");
  addPicture(soundOff, assets.picture("SoundOff"), order::kMenuMarks, false);
  soundOff.attach(std::make_unique<SwitchMark>(shared, SwitchMark::Which::Sound));
  GameObject& musicOff = scene.add("MusicOff");
  addPicture(musicOff, assets.picture("MusicOff"), order::kMenuMarks, true);
  musicOff.attach(std::make_unique<SwitchMark>(shared, SwitchMark::Which::Music));

  GameObject& music = scene.add("FonMusic");
  SoundSource& track = addSoundSource(music, assets, env);
  track.setClip(assets.clip("music"));
  track.setLoop(true);
  track.setVolume(0.7f);
  music.attach(std::make_unique<FonMusic>(shared));

  // The quit dialog's backing shades the whole screen and takes every press,
  // so answering it never reaches the menu's buttons beneath. Its panel shows
  // with it; the answers' plates stand under the answer words, inside the
  // bands that answer.
  GameObject& backing = scene.add("Podlojka");
  addPicture(backing, assets.picture("PodlojkaExit"), order::kDialogBacking, false).catchesPointer = true;
  GameObject& panel = scene.add("ExitPanel");
  addPlate(panel, assets.picture("ExitPanel"), pixelsOf(kExitPanel, env), order::kDialogBacking, &backing);
  GameObject& quit = scene.add("ExitGame");
  TextLabel& text = addCaption(quit, {0.5f, 0.5f}, order::kDialogText);
  text.pivot = {0.5f, 1.0f};  // the offset places the top line; the answers land in their bands
  text.shown = false;
  text.plate = &panel;
  addAnswerPlates(scene, assets, quit, "ExitGame", ExitGame::kYes, ExitGame::kNo, env);
  addSoundSource(quit, assets, env);
  quit.attach(std::make_unique<ExitGame>(shared, click, backing));
}

}  // namespace vk::game
