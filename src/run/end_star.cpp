#include "run/end_star.h"

#include "platform/context.h"
#include "platform/game_object.h"

namespace vk::game {
namespace {

constexpr int kUnitsPerMetre = 15;
// The first star after more than 1.3 s, each further one 0.3 s later.
constexpr float kFirstStar = 1.3f;
constexpr float kAfterAStar = 1.0f;

// The least improvement in metres for 2, 3, 4 and 5 stars; any gain earns 1.
constexpr std::array<int, 4> kMetresForMore{100, 200, 350, 500};

}  // namespace

void EndStar::onFirstFrame(Context&) {
  Comp_Sound = object().sound();
  Comp_Star = object().sprite();
}

void EndStar::RaschetStar() {
  const BasicModuleState& b = s_.BasicModule;
  const int* record = b.recordFor(b.tipCar);
  if (!record) return;
  const int R = *record, D = b.proDistance;
  if (R < 1 || R >= D) {
    Col_Star = 0;
    return;
  }
  Dob_Distance = (D - R) / kUnitsPerMetre;
  Col_Star = 1;
  for (int metres : kMetresForMore) Col_Star += Dob_Distance >= metres;
}

bool EndStar::wanted() const {
  const BasicModuleState& b = s_.BasicModule;
  return b.faza_Game == kRunPhase && b.isprCar == 0 && s_.Vzriv.frame_Vzriv >= 15;
}

void EndStar::onSwitchedOn(Context&) {
  Dob_Distance = 0;
  zad_Star = 0.0f;
  Pok_Star = 0;
  RaschetStar();
  Comp_Star->enabled = true;
}

void EndStar::whileOn(Context& ctx) {
  if (Pok_Star < Col_Star) {
    zad_Star += ctx.frameDelta();
    if (zad_Star > kFirstStar) {
      zad_Star = kAfterAStar;
      ++Pok_Star;
      if (s_.BasicModule.soundOn == 1) Comp_Sound->playOneShot(DingStar, 1.0f);
    }
  }
  Comp_Star->sprite = Star[static_cast<size_t>(Pok_Star)];
}

}  // namespace vk::game
