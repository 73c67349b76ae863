#include "run/otschet_start.h"

#include <cmath>
#include <string>

#include "platform/saturate.h"
#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

void OtschetStart::onFirstFrame(Context&) { guiTextComp = object().label(); }

void OtschetStart::onLayout(Context&) { guiTextComp->fontSize = screen_.fontSize(100); }

void OtschetStart::perFrame(Context& ctx) {
  BasicModuleState& b = s_.BasicModule;
  if (latch(b.faza_Game == kRunPhase && b.timeStart > 0.0f) != LatchChange::None)
    guiTextComp->shown = sost_Object_Tek;
  if (!sost_Object_Tek || b.opros_Stop) return;

  if (b.timeStart > 0.0f) {
    b.timeStart -= ctx.frameDelta();
    if (b.timeStart < 0.0f) b.timeStart = 0.0f;
  }
  // At 0 the label keeps its last number for this frame; the latch hides it next.
  if (b.timeStart > 0.0f) guiTextComp->text = std::to_string(saturatingCast(std::ceil(b.timeStart)));
}

}  // namespace vk::game
