#include "menu/ocenka.h"

#include "core/language.h"
#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {
namespace {

constexpr const char* kPackage = "com.brimwoldep.vurmakline";

}  // namespace

std::string Ocenka::storePage() {
  return std::string("https://play.google.com/store/apps/details?id=") + kPackage;
}

void Ocenka::onFirstFrame(Context&) { object().image()->rect = screen_.scaled(-200, -85, 400, 170); }

void Ocenka::perFrame(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  ScreenImage& image = *object().image();
  // The end-of-run screen's conditions, with the count due and a network.
  const bool due = b.faza_Game == kRunPhase && b.isprCar == 0 && b.speedCar == 0.0f && s_.Vzriv.frame_Vzriv > 14 &&
                   b.ocenka == kDue && b.Internet;
  if (latch(due) != LatchChange::None) image.shown = sost_Object_Tek;
  image.picture = usesRussian(b.Lanquage) ? textureORus : textureOEng;
}

void Ocenka::onPress(Context& ctx) {
  BasicModuleState& b = s_.BasicModule;
  if (!sost_Object_Tek || !b.Internet) return;
  const InputState& in = ctx.input();
  if (!kButton.contains(in.pointerX, in.pointerY, screen_.screenW, screen_.screenH)) return;
  ctx.openAddress(storePage());
  b.ocenka = kRated;
  b.saveDan = true;
  if (b.soundOn == 1) object().sound()->playOneShot(clickSound_, 1.0f);
}

}  // namespace vk::game
