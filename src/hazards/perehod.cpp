#include "hazards/perehod.h"

#include "platform/context.h"
#include "platform/game_object.h"
#include "platform/random.h"

namespace vk::game {

void Perehod::onFirstFrame(Context&) { Comp_Perehod = object().sprite(); }

// Every run starts with the crossing parked. A request the road raised as
// the last run ended belongs to that run's road, not to this one's two
// asphalt segments, so it is dropped.
void Perehod::onSwitchedOn(Context&) {
  s_.Perehod.PerehodY = kParkedY;
  s_.Perehod.newGenerate = false;
  Comp_Perehod->enabled = true;
}

void Perehod::onSwitchedOff(Context&) {
  s_.Perehod.PerehodY = kParkedY;
  Comp_Perehod->enabled = false;
}

void Perehod::whileOn(Context& ctx) {
  if (s_.BasicModule.opros_Stop) return;
  PerehodState& p = s_.Perehod;
  if (p.newGenerate) serveRequest(ctx);
  if (p.PerehodY > kParkedY) p.PerehodY -= s_.BasicModule.speedCar * ctx.frameDelta();
  object().transform.y = p.PerehodY;
}

// The number is drawn whether or not the crossing is parked; a request that
// places nothing is dropped, never kept.
void Perehod::serveRequest(Context& ctx) {
  PerehodState& p = s_.Perehod;
  const int r = ctx.random().range(0, 10);
  p.newGenerate = false;
  if (r < 5 || p.PerehodY > kParkedY) return;
  p.PerehodY = s_.Doroga.Element_D2Y;
  for (ChelState& chel : s_.Chel) chel.inicChel = true;
}

}  // namespace vk::game
