#include "hazards/pesok.h"

#include "platform/context.h"
#include "platform/game_object.h"
#include "platform/random.h"

namespace vk::game {

void Pesok::onFirstFrame(Context&) { Comp_Pesok = object().sprite(); }

// Still parked from the last run. A request the road raised as that run
// ended would put sand on this run's first asphalt, so it is dropped.
void Pesok::onSwitchedOn(Context&) {
  s_.Pesok.newGenerate = false;
  Comp_Pesok->enabled = true;
}

void Pesok::onSwitchedOff(Context&) {
  Comp_Pesok->enabled = false;
  s_.Pesok.Pesok_X = 0.0f;
  s_.Pesok.Pesok_Y = kRestY;
}

void Pesok::whileOn(Context& ctx) {
  if (s_.BasicModule.opros_Stop) return;
  PesokState& p = s_.Pesok;
  if (p.newGenerate) {
    if (p.Pesok_Y <= kEligibleY) {
      p.Pesok_X = static_cast<float>(ctx.random().range(0, 180) - 90);
      p.Pesok_Y = static_cast<float>(ctx.random().range(550, 1000));
    }
    p.newGenerate = false;
  }
  if (p.Pesok_Y > kParkedY) p.Pesok_Y -= s_.BasicModule.speedCar * ctx.frameDelta();
  Transform& t = object().transform;
  t.x = p.Pesok_X;
  t.y = p.Pesok_Y;
}

}  // namespace vk::game
