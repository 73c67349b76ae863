#include "menu/meny.h"

#include "core/activity_latch.h"
#include "core/build_settings.h"
#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {
namespace {

// Strictly between two fractions of a length.
bool between(float v, float lo, float hi, float length) { return v > lo * length && v < hi * length; }

}  // namespace

Meny::Meny(SharedState& shared, ClipId clickSound) : s_(shared), clickSound_(clickSound) {}

std::string Meny::policyAddress() {
  return std::string(build::kPolicyScheme) + "://" + build::kPolicyHost + "/ostavik/PrivacyPolicy.txt";
}

void Meny::firstFrame(Context& ctx) {
  screen_ = ScreenFields::of(ctx);
  object().image()->rect = screen_.scaled(-240, -400, 480, 800);
}

void Meny::perFrame(Context&) {
  if (updateLatch(s_.BasicModule.faza_Game == kMenuPhase, sost_Object_New, sost_Object_Tek) != LatchChange::None)
    object().image()->shown = sost_Object_Tek;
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
  const float x = ctx.input().pointerX;
  const float y = ctx.input().pointerY;
  const float w = screen_.screenW;
  const float h = screen_.screenH;
  auto in = [&](float x0, float x1, float y0, float y1) { return between(x, x0, x1, w) && between(y, y0, y1, h); };

  if (in(0.0f, 0.25f, 0.60f, 0.74f)) {
    b.tipCar = b.tipCar > 1 ? b.tipCar - 1 : 4;
    saveAndClick();
  }
  if (in(0.75f, 1.0f, 0.60f, 0.74f)) {
    b.tipCar = b.tipCar < 4 ? b.tipCar + 1 : 1;
    saveAndClick();
  }
  const float colourX[4][2] = {{0.10f, 0.27f}, {0.31f, 0.48f}, {0.52f, 0.69f}, {0.73f, 0.90f}};
  for (int c = 0; c < 4; ++c) {
    if (in(colourX[c][0], colourX[c][1], 0.47f, 0.55f) && b.cvetCar != c + 1) {
      b.cvetCar = c + 1;
      saveAndClick();
    }
  }
  if (in(0.10f, 0.47f, 0.32f, 0.42f) && b.controlCar != 1) {
    b.controlCar = 1;
    saveAndClick();
  }
  if (in(0.53f, 0.90f, 0.32f, 0.42f) && b.controlCar != 2) {
    b.controlCar = 2;
    saveAndClick();
  }
  if (in(0.10f, 0.47f, 0.17f, 0.27f)) {
    b.soundOn = b.soundOn == 1 ? 0 : 1;
    saveAndClick();  // tested after the change: switching off is silent
  }
  if (in(0.53f, 0.90f, 0.17f, 0.27f)) {
    b.musicOn = b.musicOn == 1 ? 0 : 1;
    saveAndClick();
  }
  if (in(0.26f, 0.74f, 0.07f, 0.15f)) startRun(ctx);
  if (in(0.20f, 0.80f, 0.0f, 0.05f)) {
    ctx.openAddress(policyAddress());
    click();
  }
}

void Meny::startRun(Context&) {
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
