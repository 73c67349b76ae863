#include "menu/switch_mark.h"

#include "platform/game_object.h"

namespace vk::game {

void SwitchMark::onLayout(Context&) {
  object().image()->rect =
      which_ == Which::Sound ? screen_.scaled(-135, -260, 68, 68) : screen_.scaled(65, -260, 68, 68);
}

void SwitchMark::perFrame(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  const int setting = which_ == Which::Sound ? b.soundOn : b.musicOn;
  if (latch(b.faza_Game == kMenuPhase && setting != 1) != LatchChange::None) object().image()->shown = sost_Object_Tek;
}

}  // namespace vk::game
