#include "menu/exit_game.h"

#include "core/activity_latch.h"
#include "core/language.h"
#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

void ExitGame::firstFrame(Context& ctx) {
  screen_ = ScreenFields::of(ctx);
  TextLabel& l = *object().label();
  l.fontSize = screen_.fontSize(30);
  l.pixelOffset.y = 100 * screen_.koefH;
  Podlojka.image()->rect = screen_.scaled(-240, -400, 480, 800);
}

void ExitGame::click() {
  if (s_.BasicModule.soundOn == 1) object().sound()->playOneShot(clickSound_, 1.0f);
}

void ExitGame::perFrame(Context& ctx) {
  BasicModuleState& b = s_.BasicModule;
  TextLabel& label = *object().label();
  if (updateLatch(b.flagExitGame, s_.ExitGame.sost_Object_New, sost_Object_Tek) != LatchChange::None) {
    label.shown = sost_Object_Tek;
    Podlojka.image()->shown = sost_Object_Tek;
  }
  if (!sost_Object_Tek) return;

  label.text = usesRussian(b.Lanquage) ? "ВЫЙТИ ИЗ ИГРЫ?\n\nДА       НЕТ" : "QUIT GAME?\n\nYES       NO";

  const InputState& in = ctx.input();
  if (!in.pointerReleased) return;
  const float w = screen_.screenW, h = screen_.screenH;
  if (!(in.pointerY > 0.43f * h && in.pointerY < 0.55f * h)) return;
  if (in.pointerX > 0.2f * w && in.pointerX < 0.5f * w) {
    s_.BuferCJ.BannerOff = true;
    s_.BuferCJ.BannerDel = true;
    ctx.quit();
    click();
  } else if (in.pointerX > 0.5f * w && in.pointerX < 0.8f * w) {
    b.flagExitGame = false;
    click();
  }
}

}  // namespace vk::game
