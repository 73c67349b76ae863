#include "menu/switch_mark.h"

#include "platform/game_object.h"

namespace vk::game {

void SwitchMark::onLayout(Context&) {
  const float x = which_ == Which::Sound ? -135.0f : 65.0f;
  object().image()->rect = screen_.scaled(x, -260, kSize.x, kSize.y);
}

bool SwitchMark::wanted() const {
  const BasicModuleState& b = s_.BasicModule;
  const int setting = which_ == Which::Sound ? b.soundOn : b.musicOn;
  return b.faza_Game == kMenuPhase && setting != 1;
}

}  // namespace vk::game
