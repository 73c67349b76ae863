#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
struct SpriteRenderer;
}

namespace vk::game {

// The condition gauge: one picture for each condition 0 ... 20, shown in the
// run phase.
class Indikator : public LatchedScript {
 public:
  using Pictures = std::array<SpriteId, 21>;  // Indikator0 ... Indikator20

  Indikator(SharedState& shared, const Pictures& pictures) : LatchedScript(shared, true), pictures_(pictures) {}
  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void whileOn(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;

  Pictures pictures_;  // Indikator0 ... Indikator20
  SpriteRenderer* Comp_Indikator = nullptr;
};

}  // namespace vk::game
