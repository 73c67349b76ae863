#include "core/basic_module.h"

#include "core/saved_settings.h"
#include "platform/context.h"

namespace vk::game {

void BasicModule::onCreate(Context& ctx) {
  BasicModuleState& b = s_.BasicModule;
  b.Lanquage = ctx.deviceLanguage();
  LoadDannie(b, ctx.store());
}

void BasicModule::perFrame(Context& ctx) {
  BasicModuleState& b = s_.BasicModule;
  const float dt = ctx.frameDelta();
  const bool back = ctx.input().backHeld;

  if (b.faza_Game == kMenuPhase && back) b.flagExitGame = true;
  // A run left for another app is paused as by the back key, so the player
  // comes back to the stop dialog; the menu is not asked to quit.
  const bool away = ctx.input().focusLost;
  if (backPausesRun(b) && (back || away)) b.opros_Stop = true;

  // The rate climbs back without a clamp, so the last step may pass the
  // target by one frame's increase; a rate above the target is left alone.
  const float target = b.controlCar == 1 ? 80.0f : 50.0f;
  if (b.chuvUpr < target) b.chuvUpr += 100.0f * dt;

  if (b.zadInternet >= 5.0f) {
    b.Internet = ctx.networkReachable();
    b.zadInternet = 0.0f;
  } else {
    b.zadInternet += dt;
  }

  if (b.saveDan) {
    b.saveDan = false;
    SaveDannie(b, ctx.store());
  }
  if (b.loadDan) {
    b.loadDan = false;
    LoadDannie(b, ctx.store());
  }
}

}  // namespace vk::game
