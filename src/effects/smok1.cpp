#include "effects/smok1.h"

#include "platform/context.h"
#include "platform/game_object.h"
#include "platform/random.h"

namespace vk::game {
namespace {

constexpr float kEmitEvery = 0.015f;
constexpr float kFade = 0.8f;   // opacity per second
constexpr float kGrowth = 1.2f;  // scale per second
constexpr float kStartScale = 0.2f;

}  // namespace

void Smok1::onFirstFrame(Context&) {
  for (size_t i = 0; i < kPuffs; ++i) {
    Comp_Smok[i] = Smok[i]->sprite();
    smokY[i] = -500.0f;
    smokA[i] = 0.0f;
  }
}

// Switched on only by the start button; off in every frame outside a run.
bool Smok1::wanted() const { return s_.BasicModule.faza_Game == kRunPhase && sost_Object_New; }

void Smok1::onSwitchedOff(Context&) {
  for (SpriteRenderer* puff : Comp_Smok) puff->enabled = false;
}

void Smok1::whileOn(Context& ctx) {
  emit(ctx);
  drift(ctx.frameDelta());
}

// The puffs on show drift on through the rest of a run.
void Smok1::whileOff(Context& ctx) {
  if (s_.BasicModule.faza_Game == kRunPhase) drift(ctx.frameDelta());
}

void Smok1::emit(Context& ctx) {
  zadPerebor += ctx.frameDelta();
  if (zadPerebor <= kEmitEvery) return;
  zadPerebor = 0.0f;
  const BasicModuleState& b = s_.BasicModule;
  const size_t i = static_cast<size_t>(nomElement);
  smokX[i] = b.carX - 15.0f + static_cast<float>(ctx.random().range(0, 30));
  smokY[i] = static_cast<float>(ctx.random().range(0, 55)) - 230.0f;
  smokA[i] = 1.0f - static_cast<float>(b.isprCar) / 20.0f;
  smokM[i] = kStartScale;
  Comp_Smok[i]->enabled = true;
  nomElement = nomElement + 1 == kPuffs ? 0 : nomElement + 1;
}

// Only the puffs on show move; a puff whose opacity runs out is switched off.
void Smok1::drift(float dt) {
  const float speed = s_.BasicModule.speedCar;
  for (size_t i = 0; i < kPuffs; ++i) {
    SpriteRenderer& puff = *Comp_Smok[i];
    if (!puff.enabled) continue;
    smokA[i] -= kFade * dt;
    smokM[i] += kGrowth * dt;
    smokY[i] -= speed * dt + 1.0f;  // back with the road, and a unit more every frame
    if (smokA[i] <= 0.0f) {
      smokA[i] = 0.0f;
      smokM[i] = 0.0f;
      puff.enabled = false;
    }
    puff.opacity = smokA[i];
    Transform& t = Smok[i]->transform;
    t.x = smokX[i];
    t.y = smokY[i];
    t.scaleX = t.scaleY = smokM[i];
  }
}

}  // namespace vk::game
