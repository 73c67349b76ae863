/*
 * Runs the quit dialog: flagExitGame opens and closes it through the latch, and a pointer release
 * inside an answer's region settles it. The label and its backing are switched together.
 */
#include "menu/exit_game.h"

#include "core/language.h"
#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

void ExitGame::onLayout(Context&) {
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
  if (latch(b.flagExitGame) != LatchChange::None) {
    label.shown = sost_Object_Tek;
    Podlojka.image()->shown = sost_Object_Tek;
  }
  if (!sost_Object_Tek) return;

  // Set in each open frame, so the words follow the current language.
  label.text = usesRussian(b.Lanquage) ? "ВЫЙТИ ИЗ ИГРЫ?\n\nДА       НЕТ" : "QUIT GAME?\n\nYES       NO";

  const InputState& in = ctx.input();
  // Only a release answers; one outside both regions leaves the dialog open.
  if (!in.pointerReleased) return;
  if (kYes.contains(in.pointerX, in.pointerY, screen_.screenW, screen_.screenH)) {
    s_.BuferCJ.BannerOff = true;
    s_.BuferCJ.BannerDel = true;
    ctx.quit();
    click();
  } else if (kNo.contains(in.pointerX, in.pointerY, screen_.screenW, screen_.screenH)) {
    // Clearing the flag is enough, as the latch hides the dialog in a later perFrame().
    b.flagExitGame = false;
    click();
  }
}

}  // namespace vk::game
