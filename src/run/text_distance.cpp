#include "run/text_distance.h"

#include <cmath>

#include "core/language.h"
#include "platform/saturate.h"
#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {
namespace {

constexpr float kUnitsPerKmh = 4.15f;
constexpr int kUnitsPerMetre = 15;

}  // namespace

std::string TextDistance::readout(float speedCar, int proDistance, bool russian) {
  // Rounded up; a negative speed for a moment after a knock shows as 0 or below.
  const int kmh = saturatingCast(std::ceil(speedCar / kUnitsPerKmh));
  const int metres = proDistance / kUnitsPerMetre;
  return russian ? std::to_string(kmh) + " км/ч  ПРОЕХАЛ - " + std::to_string(metres) + " м"
                 : std::to_string(kmh) + " km/h  DRIVEN - " + std::to_string(metres) + " m";
}

void TextDistance::onFirstFrame(Context&) { guiTextComp = object().label(); }

void TextDistance::onLayout(Context&) { guiTextComp->fontSize = screen_.fontSize(18); }

void TextDistance::perFrame(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  if (latch(b.faza_Game == kRunPhase) != LatchChange::None)
    guiTextComp->shown = sost_Object_Tek;
  if (!sost_Object_Tek) return;
  guiTextComp->text = readout(b.speedCar, b.proDistance, usesRussian(b.Lanquage));
}

}  // namespace vk::game
