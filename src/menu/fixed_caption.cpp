/*
 * Fills the menu's fixed captions from a table and shows them during the menu phase. The first
 * frame sets the text, the layout step scales size and offsets to the screen, and perFrame() only
 * switches visibility.
 */
#include "menu/fixed_caption.h"

#include "core/language.h"
#include "platform/game_object.h"

namespace vk::game {

const CaptionSpec kFixedCaptions[6] = {
    {"TextSetCar", "ВЫБЕРИ АВТОМОБИЛЬ И ЕГО ЦВЕТ", "CHOOSE THE CAR AND ITS COLOR", 18, false, 0, 253},
    {"TextSetControl", "ВЫБЕРИ СПОСОБ УПРАВЛЕНИЯ", "CHOOSE A CAR CONTROL MODE", 18, false, 0, -32},
    {"TextSetSound", "ЗВУК", "SOUND", 18, true, -100, -154},
    {"TextSetMusic", "МУЗЫКА", "MUSIC", 18, true, 100, -154},
    {"TextStart", "СТАРТ", "START", 25, false, 0, -295},
    {"TextPolitika", "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ", "PRIVACY POLICY", 12, false, 0, -375},
};

void FixedCaption::onFirstFrame(Context&) {
  object().label()->text = usesRussian(s_.BasicModule.Lanquage) ? spec_.russian : spec_.english;
}

void FixedCaption::onLayout(Context&) {
  TextLabel& l = *object().label();
  l.fontSize = screen_.fontSize(spec_.fontSize);
  // The scale turns reference units into screen ones: a dx of 100 at a koefW of 1.5 gives 150.
  if (spec_.setsDx) l.pixelOffset.x = spec_.dx * screen_.koefW;
  l.pixelOffset.y = spec_.dy * screen_.koefH;
}

void FixedCaption::perFrame(Context&) {
  if (latch(s_.BasicModule.faza_Game == kMenuPhase) != LatchChange::None) object().label()->shown = sost_Object_Tek;
}

}  // namespace vk::game
