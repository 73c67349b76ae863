#include "hazards/chel.h"

#include "core/contact_hold.h"
#include "core/contact_kind.h"
#include "platform/context.h"
#include "platform/game_object.h"
#include "platform/random.h"

namespace vk::game {
namespace {

constexpr float kThrowSpeed = 300.0f;  // up the screen and sideways, per second
constexpr float kThrowHeight = 50.0f;  // the throw ends once it has risen above this
constexpr float kScreenEdge = 405.0f;  // a pedestrian this far from the centre is off the screen
constexpr float kOffBottom = -400.0f;  // below this an unhit pedestrian's box goes off
constexpr float kScreamVolume = 1.0f;

}  // namespace

ChelState& Chel::self() { return s_.Chel[static_cast<size_t>(index_)]; }

void Chel::onFirstFrame(Context&) {
  Comp_Chel = object().sprite();
  Comp_Sound = object().sound();
  Comp_ColChel = object().box();
}

void Chel::perFrame(Context& ctx) {
  ChelState& c = self();
  switch (latch(s_.BasicModule.faza_Game == kRunPhase)) {
    case LatchChange::SwitchedOff:
      Comp_Chel->enabled = false;
      break;
    case LatchChange::SwitchedOn:
      Comp_Chel->enabled = true;
      c.ChelY = kParkedY;  // every run starts with the pedestrians parked
      break;
    case LatchChange::None:
      break;
  }
  if (!sost_Object_Tek || s_.BasicModule.opros_Stop) return;

  if (c.inicChel) place(ctx);
  if (c.ChelY > kParkedY) move(ctx.frameDelta());
  if (c.ChelY < kOffBottom && Comp_ColChel->enabled) Comp_ColChel->enabled = false;

  Transform& t = object().transform;
  t.x = c.ChelX - smChelX;
  t.y = c.ChelY + smChelY;
}

// Upright on the new crossing, from 60 below to 59 above its centre line,
// also when the last crossing's throw left it elsewhere.
void Chel::place(Context& ctx) {
  ChelState& c = self();
  c.ChelX = kChelLanes[static_cast<size_t>(index_)];
  c.ChelY = s_.Perehod.PerehodY - 60.0f + static_cast<float>(ctx.random().range(0, 120));
  c.inicChel = false;
  Comp_ColChel->enabled = true;
  Comp_Chel->sprite = look_.Chel_S;
  c.sbitChel = false;
  smChelX = 0.0f;
  smChelY = 0.0f;
}

// During the throw the place on the road stands still and the offsets grow;
// afterwards the pedestrian rides with the road, offsets and all.
void Chel::move(float dt) {
  ChelState& c = self();
  if (!c.sbitChel) {
    c.ChelY -= s_.BasicModule.speedCar * dt;
    return;
  }
  smChelY += kThrowSpeed * dt;
  smChelX += nSmeChel == 1 ? -kThrowSpeed * dt : kThrowSpeed * dt;
  if (smChelY > kThrowHeight) c.sbitChel = false;
}

// A car level with the pedestrian throws it to the right.
void Chel::throwAwayFrom(float carX) {
  ChelState& c = self();
  Comp_ColChel->enabled = false;
  c.sbitChel = true;
  if (c.ChelX >= carX) {
    Comp_Chel->sprite = look_.Chel_P;
    nSmeChel = 1;
  } else {
    Comp_Chel->sprite = look_.Chel_L;
    nSmeChel = 0;
  }
}

// A scream already playing is never cut or doubled; none is heard from off
// the screen, over the stop dialog or once the player's car is wrecked.
void Chel::scream(Context& ctx) {
  const BasicModuleState& b = s_.BasicModule;
  if (b.soundOn != 1 || Comp_Sound->isPlaying()) return;
  nomZvuka = ctx.random().range(0, kScreams);
  const float y = self().ChelY;
  if (y <= -kScreenEdge || y >= kScreenEdge || b.opros_Stop || b.isprCar <= 0) return;
  Comp_Sound->playOneShot(screams_[static_cast<size_t>(nomZvuka)], kScreamVolume);
}

// Runs in every physics step of an overlap; contacts are held outside a
// running run (core/contact_hold.h). Only cars hit; anything that touches the
// box makes the pedestrian scream.
void Chel::onOverlap(Context& ctx, GameObject& other, float) {
  const BasicModuleState& b = s_.BasicModule;
  if (contactsHeld(b)) return;
  const Contact touched = contactOf(other);
  switch (touched.kind) {
    case ContactKind::PlayerCar:
      throwAwayFrom(b.carX);
      break;
    case ContactKind::TrafficCar:
      throwAwayFrom(b.cars[static_cast<size_t>(touched.index)].xCar);
      break;
    default:
      break;
  }
  scream(ctx);
}

}  // namespace vk::game
