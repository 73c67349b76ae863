#include "menu/ocenka.h"

#include "core/language.h"
#include "core/run_end.h"
#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {
namespace {

constexpr const char* kPackage = "com.brimwoldep.vurmakline";

}  // namespace

std::string Ocenka::storePage() {
  return std::string("https://play.google.com/store/apps/details?id=") + kPackage;
}

void Ocenka::onLayout(Context&) { object().image()->rect = screen_.scaled(-200, -85, 400, 170); }

void Ocenka::perFrame(Context&) {
  const BasicModuleState& b = s_.BasicModule;
  ScreenImage& image = *object().image();
  // On the end-of-run screen, with the count due and a network.
  if (latch(runIsOver(s_) && b.ocenka == kDue && b.Internet) != LatchChange::None) image.shown = sost_Object_Tek;
  image.picture = usesRussian(b.Lanquage) ? textureORus : textureOEng;
}

void Ocenka::onPress(Context& ctx) {
  BasicModuleState& b = s_.BasicModule;
  if (!sost_Object_Tek || !b.Internet) return;
  const InputState& in = ctx.input();
  if (!kButton.contains(in.pressX, in.pressY, screen_.screenW, screen_.screenH)) return;
  ctx.openAddress(storePage());
  b.ocenka = kRated;
  b.saveDan = true;
  if (b.soundOn == 1) object().sound()->playOneShot(clickSound_, 1.0f);
}

}  // namespace vk::game
