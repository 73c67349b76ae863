#include "hazards/chel_t.h"

#include "platform/game_object.h"

namespace vk::game {
namespace {

constexpr float kShadowDX = 3.0f;
constexpr float kShadowDY = -8.0f;

}  // namespace

void ChelT::onFirstFrame(Context&) {
  Comp_ChelT = object().sprite();
  Comp_ColChel = pedestrian_.box();
}

void ChelT::whileOn(Context&) {
  if (s_.BasicModule.opros_Stop) return;
  // Gone when the pedestrian is hit or has passed below the screen, back at
  // the next placement.
  if (Comp_ChelT->enabled != Comp_ColChel->enabled) Comp_ChelT->enabled = Comp_ColChel->enabled;
  const ChelState& c = s_.Chel[static_cast<size_t>(index_)];
  Transform& t = object().transform;
  t.x = c.ChelX + kShadowDX;
  t.y = c.ChelY + kShadowDY;
}

}  // namespace vk::game
