/*
 * Sets up the menu's captions and the record line, then shows or hides them as the menu phase
 * comes and goes. Each script reads the screen's scale at its first frame, and its latch has the
 * label's shown flag written only on a change.
 */
#include "menu/captions.h"

#include <string>

#include "core/activity_latch.h"
#include "core/language.h"
#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

// Sizes and offsets are in reference units, scaled at the first frame: with a koefW of 1.5, a dx
// of -100 becomes -150.
const CaptionSpec kFixedCaptions[6] = {
    {"TextSetCar", "ВЫБЕРИ АВТОМОБИЛЬ И ЕГО ЦВЕТ", "CHOOSE THE CAR AND ITS COLOR", 18, false, 0, 253},
    {"TextSetControl", "ВЫБЕРИ СПОСОБ УПРАВЛЕНИЯ", "CHOOSE A CAR CONTROL MODE", 18, false, 0, -32},
    {"TextSetSound", "ЗВУК", "SOUND", 18, true, -100, -154},
    {"TextSetMusic", "МУЗЫКА", "MUSIC", 18, true, 100, -154},
    {"TextStart", "СТАРТ", "START", 25, false, 0, -295},
    {"TextPolitika", "ПОЛИТИКА КОНФИДЕНЦИАЛЬНОСТИ", "PRIVACY POLICY", 12, false, 0, -375},
};

void FixedCaption::firstFrame(Context& ctx) {
  screen_ = ScreenFields::of(ctx);
  TextLabel& l = *object().label();
  l.fontSize = screen_.fontSize(spec_.fontSize);
  if (spec_.setsDx) l.pixelOffset.x = spec_.dx * screen_.koefW;
  l.pixelOffset.y = spec_.dy * screen_.koefH;
  l.text = usesRussian(s_.BasicModule.Lanquage) ? spec_.russian : spec_.english;
}

void FixedCaption::perFrame(Context&) {
  if (updateLatch(s_.BasicModule.faza_Game == kMenuPhase, sost_Object_New, sost_Object_Tek) != LatchChange::None)
    object().label()->shown = sost_Object_Tek;
}

void TextRekord::firstFrame(Context& ctx) {
  screen_ = ScreenFields::of(ctx);
  TextLabel& l = *object().label();
  l.fontSize = screen_.fontSize(18);
  l.pixelOffset.y = 302 * screen_.koefH;
}

void TextRekord::perFrame(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  TextLabel& l = *object().label();
  if (updateLatch(b.faza_Game == kMenuPhase, sost_Object_New, sost_Object_Tek) != LatchChange::None)
    l.shown = sost_Object_Tek;
  // While shown, the text is rebuilt each frame, so a new car type, record or language appears at
  // once.
  if (!sost_Object_Tek) return;
  const int* record = b.recordFor(b.tipCar);
  // Without a record for this car type the label keeps its last text.
  if (!record) return;
  const bool russian = usesRussian(b.Lanquage);
  if (*record <= 0) {
    l.text = russian ? "РЕКОРДА ЕЩЕ НЕТ" : "NO RECORD YET";
  } else {
    // Integer division drops the remainder: a record of 1000 gives 66 metres, and 1 to 14 give 0.
    const std::string metres = std::to_string(*record / 15);
    l.text = russian ? "ВАШ РЕКОРД " + metres + " МЕТРОВ" : "BEST RESULT " + metres + " METERS";
  }
}

}  // namespace vk::game
