#include "run/stop_game.h"

#include "core/language.h"
#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

void StopGame::onFirstFrame(Context&) {
  guiTextComp = object().label();
  Comp_Podlojka = object().sprite();
}

void StopGame::onLayout(Context&) {
  guiTextComp->fontSize = screen_.fontSize(30);
  guiTextComp->pixelOffset = {240 * screen_.koefW, 500 * screen_.koefH};
}

void StopGame::click() {
  if (s_.BasicModule.soundOn == 1) object().sound()->playOneShot(clickSound, 1.0f);
}

void StopGame::perFrame(Context& ctx) {
  BasicModuleState& b = s_.BasicModule;
  if (latch(b.faza_Game == kRunPhase && b.opros_Stop) != LatchChange::None) {
    guiTextComp->shown = sost_Object_Tek;
    Comp_Podlojka->enabled = sost_Object_Tek;
  }
  if (!sost_Object_Tek) return;

  guiTextComp->text = usesRussian(b.Lanquage) ? "ВЫЙТИ В МЕНЮ\n\nДА       НЕТ" : "EXIT IN MENU\n\nYES       NO";

  const InputState& in = ctx.input();
  if (!in.pointerHeld) return;
  const float w = screen_.screenW, h = screen_.screenH;
  if (kYes.contains(in.pointerX, in.pointerY, w, h)) {
    b.opros_Stop = false;
    b.faza_Game = kMenuPhase;
    click();
  }
  if (kNo.contains(in.pointerX, in.pointerY, w, h)) {
    b.opros_Stop = false;
    click();
  }
}

}  // namespace vk::game
