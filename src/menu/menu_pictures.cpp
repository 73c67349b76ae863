/*
 * Drives the menu's car preview, control mode frame and "off" marks, and the background music. The
 * pictures are placed at their first frame, then follow the shared settings in every later one,
 * with a latch so that visibility is written only on a change. The music ignores the phase and
 * follows its setting alone.
 */
#include "menu/menu_pictures.h"

#include "core/activity_latch.h"
#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

void ImageCar::firstFrame(Context& ctx) {
  screen_ = ScreenFields::of(ctx);
  object().image()->rect = screen_.scaled(-115, 55, 230, 160);
}

void ImageCar::perFrame(Context&) {
  ScreenImage& img = *object().image();
  if (updateLatch(s_.BasicModule.faza_Game == kMenuPhase, sost_Object_New, sost_Object_Tek) != LatchChange::None)
    img.shown = sost_Object_Tek;
  const int type = s_.BasicModule.tipCar;
  const int colour = s_.BasicModule.cvetCar;
  // The check guards the table: type and colour run from 1, so type 4, colour 1 reads
  // pictures_[3][0], and a value outside 1 to 4 keeps the last picture.
  if (type >= 1 && type <= 4 && colour >= 1 && colour <= 4)
    img.picture = pictures_[static_cast<size_t>(type - 1)][static_cast<size_t>(colour - 1)];
}

void MarkerControl::firstFrame(Context& ctx) {
  screen_ = ScreenFields::of(ctx);
  object().image()->rect = screen_.scaled(-193, -148, 186, 86);
}

void MarkerControl::perFrame(Context&) {
  ScreenImage& img = *object().image();
  if (updateLatch(s_.BasicModule.faza_Game == kMenuPhase, sost_Object_New, sost_Object_Tek) != LatchChange::None)
    img.shown = sost_Object_Tek;
  if (!sost_Object_Tek) return;
  const int mode = s_.BasicModule.controlCar;
  // Only x changes, by 200 reference units between the modes; y and size stay as the first frame
  // set them.
  if (mode == 1) img.rect.x = -193 * screen_.koefW;
  if (mode == 2) img.rect.x = 7 * screen_.koefW;
}

SwitchMark::SwitchMark(SharedState& shared, Which which) : s_(shared), which_(which) {
  // The sound mark starts hidden, the music mark shown.
  sost_Object_New = sost_Object_Tek = which == Which::Music;
}

void SwitchMark::firstFrame(Context& ctx) {
  screen_ = ScreenFields::of(ctx);
  object().image()->rect =
      which_ == Which::Sound ? screen_.scaled(-135, -260, 68, 68) : screen_.scaled(65, -260, 68, 68);
}

void SwitchMark::perFrame(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  const int setting = which_ == Which::Sound ? b.soundOn : b.musicOn;
  // Phase and setting feed one latch, so a change of either can show or hide the mark; a setting
  // other than 1 counts as off.
  if (updateLatch(b.faza_Game == kMenuPhase && setting != 1, sost_Object_New, sost_Object_Tek) != LatchChange::None)
    object().image()->shown = sost_Object_Tek;
}

void FonMusic::perFrame(Context&) {
  SoundSource& music = *object().sound();
  if (s_.BasicModule.musicOn == 1 && !onMusic) {
    music.play();
    onMusic = true;
  }
  // onMusic holds what was last asked of the track, so stop() is called once for each switch-off.
  if (s_.BasicModule.musicOn != 1 && onMusic) {
    music.stop();
    onMusic = false;
  }
}

}  // namespace vk::game
