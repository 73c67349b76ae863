#include "menu/meny.h"

#include "core/build_settings.h"
#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {

std::string Meny::policyAddress() {
  return std::string(build::kPolicyScheme) + "://" + build::kPolicyHost + "/ostavik/PrivacyPolicy.txt";
}

void Meny::onLayout(Context&) { object().image()->rect = screen_.scaled(-240, -400, 480, 800); }

void Meny::perFrame(Context&) {
  if (latch(s_.BasicModule.faza_Game == kMenuPhase) != LatchChange::None) object().image()->shown = sost_Object_Tek;
}

void Meny::click() {
  if (s_.BasicModule.soundOn == 1) object().sound()->playOneShot(clickSound_, 1.0f);
}

void Meny::saveAndClick() {
  s_.BasicModule.saveDan = true;
  click();
}

void Meny::onRelease(Context& ctx) {
  if (!sost_Object_Tek) return;
  BasicModuleState& b = s_.BasicModule;
  // Where the pointer was let go, not where it moved to after.
  const float x = ctx.input().releaseX;
  const float y = ctx.input().releaseY;
  auto in = [&](const ScreenRegion& r) { return r.contains(x, y, screen_.screenW, screen_.screenH); };

  if (in(kTypeBack)) {
    b.tipCar = b.tipCar > 1 ? b.tipCar - 1 : 4;
    saveAndClick();
  }
  if (in(kTypeNext)) {
    b.tipCar = b.tipCar < 4 ? b.tipCar + 1 : 1;
    saveAndClick();
  }
  for (int c = 0; c < 4; ++c) {
    if (in(kColour[c]) && b.cvetCar != c + 1) {
      b.cvetCar = c + 1;
      saveAndClick();
    }
  }
  if (in(kWheelMode) && b.controlCar != 1) {
    b.controlCar = 1;
    saveAndClick();
  }
  if (in(kArrowMode) && b.controlCar != 2) {
    b.controlCar = 2;
    saveAndClick();
  }
  if (in(kSoundSwitch)) {
    b.soundOn = b.soundOn == 1 ? 0 : 1;
    saveAndClick();  // tested after the change: switching off is silent
  }
  if (in(kMusicSwitch)) {
    b.musicOn = b.musicOn == 1 ? 0 : 1;
    saveAndClick();
  }
  if (in(kStart)) startRun();
  if (in(kPolicy)) {
    ctx.openAddress(policyAddress());
    click();
  }
}

void Meny::startRun() {
  BasicModuleState& b = s_.BasicModule;
  b.proDistance = 0;
  b.isprCar = 20;
  s_.Vzriv.frame_Vzriv = 0;
  b.speedCar = 0.0f;
  b.faza_Game = kRunPhase;
  b.timeStart = 3.0f;
  b.ugolPovorota = 0.0f;
  b.carX = 0.0f;
  s_.Smok1.sost_Object_New = true;
  b.chuvUpr = b.controlCar == 1 ? 150.0f : 50.0f;
  if (s_.BuferCJ.BannerZagr) s_.BuferCJ.BannerOn = true;
  click();
}

}  // namespace vk::game
