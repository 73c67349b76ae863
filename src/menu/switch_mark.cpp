#include "menu/switch_mark.h"

#include "platform/game_object.h"

namespace vk::game {

void SwitchMark::onFirstFrame(Context&) {
  object().image()->rect =
      which_ == Which::Sound ? screen_.scaled(-135, -260, 68, 68) : screen_.scaled(65, -260, 68, 68);
}

bool SwitchMark::wanted() const {
  const BasicModuleState& b = s_.BasicModule;
  const int setting = which_ == Which::Sound ? b.soundOn : b.musicOn;
  return b.faza_Game == kMenuPhase && setting != 1;
}

}  // namespace vk::game
