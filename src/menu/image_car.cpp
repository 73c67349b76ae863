/*
 * Shows the car preview in the menu phase and keeps its picture matched to the chosen type and
 * colour.
 */
#include "menu/image_car.h"

#include "platform/game_object.h"

namespace vk::game {

void ImageCar::onLayout(Context&) { object().image()->rect = screen_.scaled(-115, 55, 230, 160); }

void ImageCar::perFrame(Context&) {
  ScreenImage& img = *object().image();
  if (latch(s_.BasicModule.faza_Game == kMenuPhase) != LatchChange::None) img.shown = sost_Object_Tek;
  const int type = s_.BasicModule.tipCar;
  const int colour = s_.BasicModule.cvetCar;
  // Settings count from 1 and the table from 0: type 2, colour 3 reads pictures_[1][2]. A value
  // out of range keeps the last picture.
  if (type >= 1 && type <= 4 && colour >= 1 && colour <= 4)
    img.picture = pictures_[static_cast<size_t>(type - 1)][static_cast<size_t>(colour - 1)];
}

}  // namespace vk::game
