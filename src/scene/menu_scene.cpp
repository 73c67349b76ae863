// The menu: its picture, captions, car preview, marks, music and the quit
// dialog, all anchored at the screen's centre.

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
#include "scene/scene_parts.h"

namespace vk::game {

void registerMenuAssets(AssetCatalog& assets) {
  assets.addPicture("Meny", {{"menu.svg", {}}, {480, 800}});
  for (int type = 1; type <= 4; ++type)
    for (int colour = 1; colour <= 4; ++colour)
      assets.addPicture(std::string("imageCar") + typeLetter(type) + colourLetter(colour),
                        {painted(std::string("preview_") + typeStem(type) + ".svg", colour), {230, 160}});
  assets.addPicture("MarkerControl", {{"marker_control.svg", {}}, {186, 86}});
  assets.addPicture("SoundOff", {{"mark_sound_off.svg", {}}, {68, 68}});
  assets.addPicture("MusicOff", {{"mark_music_off.svg", {}}, {68, 68}});
  assets.addPicture("PodlojkaExit", {{"dialog_quit.svg", {}}, {480, 800}});
  assets.addClip("music", {"music.ogg"});
}

namespace {

ScreenImage& addPicture(GameObject& o, PictureId picture, int order, bool shown) {
  ScreenImage& img = o.addImage();
  img.picture = picture;
  img.anchor = {0.5f, 0.5f};
  img.order = order;
  img.shown = shown;
  img.catchesPointer = false;
  return img;
}

}  // namespace

void buildMenuObjects(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env) {
  namespace order = screen_order;
  const ClipId click = assets.clip("clickSound");

  GameObject& menu = scene.add("Meny");
  addPicture(menu, assets.picture("Meny"), order::kMenu, true).catchesPointer = true;
  addSoundSource(menu, assets, env);
  menu.attach(std::make_unique<Meny>(shared, click));

  for (const CaptionSpec& spec : kFixedCaptions) {
    GameObject& o = scene.add(spec.name);
    addCaption(o);
    o.attach(std::make_unique<FixedCaption>(shared, spec));
  }
  GameObject& record = scene.add("TextRekord");
  addCaption(record);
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

  // The quit dialog's backing covers the whole screen and takes every press,
  // so answering it never reaches the menu's buttons beneath.
  GameObject& backing = scene.add("Podlojka");
  addPicture(backing, assets.picture("PodlojkaExit"), order::kDialogBacking, false).catchesPointer = true;
  GameObject& quit = scene.add("ExitGame");
  TextLabel& text = addCaption(quit, {0.5f, 0.5f}, order::kDialogText);
  text.pivot = {0.5f, 1.0f};  // the offset places the top line; the answers land in their zones
  text.shown = false;
  addSoundSource(quit, assets, env);
  quit.attach(std::make_unique<ExitGame>(shared, click, backing));
}

}  // namespace vk::game
