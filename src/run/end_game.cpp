#include "run/end_game.h"

#include "core/language.h"
#include "core/run_end.h"
#include "core/screen_region.h"
#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {
namespace {

constexpr int kUnitsPerMetre = 15;

struct Wording {
  const char* noRecord[3];  // the lines around the metres, then the last
  const char* newRecord[3];
  const char* shortOf[3];
  const char* drove;
  const char* metres;
  const char* tap;
};

constexpr Wording kRussian{
    {"НЕПЛОХО ДЛЯ НАЧАЛА", "РЕГУЛЯРНЫЕ ТРЕНИРОВКИ", "ПОМОГУТ УЛУЧШИТЬ РЕЗУЛЬТАТ"},
    {"ОТЛИЧНЫЙ РЕЗУЛЬТАТ !", "ЭТО НОВЫЙ РЕКОРД !", "РЕЗУЛЬТАТ УЛУЧШЕН НА"},
    {"ХОРОШИЙ РЕЗУЛЬТАТ !", "БУДЬТЕ ВНИМАТЕЛЬНЕЕ", "И УСТАНОВИТЕ НОВЫЙ РЕКОРД"},
    "ВЫ ПРОЕХАЛИ ",
    " МЕТРОВ",
    "НАЖМИТЕ ДЛЯ ПРОДОЛЖЕНИЯ"};
constexpr Wording kEnglish{
    {"WELL FOR A START", "REGULAR TRAINING WILL", "HELP IMPROVE THE RESULT"},
    {"EXCELLENT RESULT !", "THIS IS A NEW RECORD !", "RESULT IMPROVED BY"},
    {"GOOD RESULT !", "BE ATTENTIVE AND", "SET A NEW RECORD"},
    "YOU RODE ",
    " METERS",
    "TAP TO CONTINUE"};

}  // namespace

std::string EndGame::resultText(int record, int distance, bool russian) {
  const Wording& w = russian ? kRussian : kEnglish;
  const std::string drove = w.drove + std::to_string(distance / kUnitsPerMetre) + w.metres;
  auto lines = [&](const char* const (&l)[3]) {
    return std::string(l[0]) + "\n" + drove + "\n" + l[1] + "\n" + l[2] + "\n";
  };
  if (record < 1) return lines(w.noRecord) + " \n" + w.tap;
  if (record < distance) {
    // The improvement is the difference in units, cut to metres.
    const std::string better = std::to_string((distance - record) / kUnitsPerMetre) + w.metres;
    return lines(w.newRecord) + better + "\n \n" + w.tap;
  }
  return lines(w.shortOf) + " \n" + w.tap;
}

void EndGame::onFirstFrame(Context&) {
  guiTextComp = object().label();
  Comp_Glass = object().sprite();
}

void EndGame::onLayout(Context&) {
  guiTextComp->fontSize = screen_.fontSize(20);
  guiTextComp->pixelOffset.x = 240 * screen_.koefW;
  guiTextComp->pixelOffset.y = 560 * screen_.koefH;
}

bool EndGame::wanted() const { return runIsOver(s_); }

void EndGame::whileOn(Context& ctx) {
  const BasicModuleState& b = s_.BasicModule;
  // The record changes only with the tap, so the text keeps its case until then.
  if (const int* record = b.recordFor(b.tipCar))
    guiTextComp->text = resultText(*record, b.proDistance, usesRussian(b.Lanquage));

  // The held state, not a press: a finger already resting there acts at once.
  const InputState& in = ctx.input();
  if (in.pointerHeld && ScreenRegion::above(in.pointerY, kTapAbove, static_cast<float>(ctx.screenHeight())))
    finishRun();
}

bool EndGame::storeRun(BasicModuleState& b) {
  bool changed = false;
  if (int* record = b.recordFor(b.tipCar); record && *record < b.proDistance) {
    *record = b.proDistance;
    b.proDistance = 0;
    changed = true;
  }
  if (b.ocenka <= 4) {
    ++b.ocenka;
    changed = true;
  }
  return changed;
}

void EndGame::finishRun() {
  BasicModuleState& b = s_.BasicModule;
  if (storeRun(b)) b.saveDan = true;
  // An interstitial after the 2nd, 5th, 8th ... finished run, when one is loaded.
  // Counted 0, 1, 2, 0 ...; a count set beyond 2 (a script may) starts again
  // rather than overflow.
  b.otschetFullBaner = b.otschetFullBaner >= 2 ? 0 : b.otschetFullBaner + 1;
  if (b.otschetFullBaner == 2 && s_.BuferCJ.FullBannerZagr) s_.BuferCJ.FullBannerOn = true;
  b.faza_Game = kMenuPhase;
}

}  // namespace vk::game
