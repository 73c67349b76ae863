#include "run/stop_game.h"

#include "core/activity_latch.h"
#include "core/language.h"
#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

void StopGame::firstFrame(Context& ctx) {
  screen_ = ScreenFields::of(ctx);
  guiTextComp = object().label();
  guiTextComp->fontSize = screen_.fontSize(30);
  guiTextComp->pixelOffset = {240 * screen_.koefW, 500 * screen_.koefH};
  Comp_Podlojka = object().sprite();
}

void StopGame::click() {
  if (s_.BasicModule.soundOn == 1) object().sound()->playOneShot(clickSound, 1.0f);
}

void StopGame::perFrame(Context& ctx) {
  BasicModuleState& b = s_.BasicModule;
  if (updateLatch(b.faza_Game == kRunPhase && b.opros_Stop, sost_Object_New, sost_Object_Tek) !=
      LatchChange::None) {
    guiTextComp->shown = sost_Object_Tek;
    Comp_Podlojka->enabled = sost_Object_Tek;
  }
  if (!sost_Object_Tek) return;

  guiTextComp->text = usesRussian(b.Lanquage) ? "ВЫЙТИ В МЕНЮ\n\nДА       НЕТ" : "EXIT IN MENU\n\nYES       NO";

  const InputState& in = ctx.input();
  const float w = screen_.screenW, h = screen_.screenH;
  if (!in.pointerHeld || !(in.pointerY > 0.42f * h && in.pointerY < 0.55f * h)) return;
  if (in.pointerX > 0.2f * w && in.pointerX < 0.5f * w) {
    b.opros_Stop = false;
    b.faza_Game = kMenuPhase;
    click();
  }
  if (in.pointerX > 0.5f * w && in.pointerX < 0.8f * w) {
    b.opros_Stop = false;
    click();
  }
}

}  // namespace vk::game
