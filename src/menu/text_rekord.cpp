#include "menu/text_rekord.h"

#include <string>

#include "core/language.h"
#include "platform/game_object.h"

namespace vk::game {

void TextRekord::onLayout(Context&) {
  TextLabel& l = *object().label();
  l.fontSize = screen_.fontSize(18);
  l.pixelOffset.y = 302 * screen_.koefH;
}

void TextRekord::perFrame(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  TextLabel& l = *object().label();
  if (latch(b.faza_Game == kMenuPhase) != LatchChange::None) l.shown = sost_Object_Tek;
  if (!sost_Object_Tek) return;
  const int* record = b.recordFor(b.tipCar);
  if (!record) return;
  const bool russian = usesRussian(b.Lanquage);
  if (*record <= 0) {
    l.text = russian ? "РЕКОРДА ЕЩЕ НЕТ" : "NO RECORD YET";
  } else {
    const std::string metres = std::to_string(*record / 15);
    l.text = russian ? "ВАШ РЕКОРД " + metres + " МЕТРОВ" : "BEST RESULT " + metres + " METERS";
  }
}

}  // namespace vk::game
