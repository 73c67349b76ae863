/*
 * Polls the shared condition while on and swaps the gauge's picture only when it differs.
 */
#include "player/indikator.h"

#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

void Indikator::onFirstFrame(Context&) { Comp_Indikator = object().sprite(); }

void Indikator::whileOn(Context&) {
  const int condition = s_.BasicModule.isprCar;
  // A value outside 0 ... 20 would overrun the 21 pictures, so the last one stays.
  if (condition < 0 || condition > 20) return;
  const SpriteId picture = pictures_[static_cast<size_t>(condition)];
  if (Comp_Indikator->sprite != picture) Comp_Indikator->sprite = picture;
}

}  // namespace vk::game
