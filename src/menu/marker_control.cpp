/*
 * Moves one frame between the two control mode buttons while the menu is shown.
 */
#include "menu/marker_control.h"

#include "platform/game_object.h"

namespace vk::game {

void MarkerControl::onLayout(Context&) { object().image()->rect = screen_.scaled(-193, -148, 186, 86); }

void MarkerControl::perFrame(Context&) {
  ScreenImage& img = *object().image();
  if (latch(s_.BasicModule.faza_Game == kMenuPhase) != LatchChange::None) img.shown = sost_Object_Tek;
  if (!sost_Object_Tek) return;
  const int mode = s_.BasicModule.controlCar;
  // In reference units the frame spans -193 to -7 here and 7 to 193 in mode 2; another mode leaves
  // it in place.
  if (mode == 1) img.rect.x = -193 * screen_.koefW;
  if (mode == 2) img.rect.x = 7 * screen_.koefW;
}

}  // namespace vk::game
