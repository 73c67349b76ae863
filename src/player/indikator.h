#pragma once

#include <array>

#include "core/shared_state.h"
#include "platform/asset_ids.h"
#include "platform/script.h"

namespace vk {
struct SpriteRenderer;
}

namespace vk::game {

// The condition gauge: one picture for each condition 0 ... 20, shown in the
// run phase.
class Indikator : public Script {
 public:
  using Pictures = std::array<SpriteId, 21>;  // Indikator0 ... Indikator20

  Indikator(SharedState& shared, const Pictures& pictures) : s_(shared), pictures_(pictures) {}
  void firstFrame(Context& ctx) override;
  void perFrame(Context& ctx) override;

  bool sost_Object_New = true;
  bool sost_Object_Tek = true;

 private:
  SharedState& s_;
  Pictures pictures_;  // Indikator0 ... Indikator20
  SpriteRenderer* Comp_Indikator = nullptr;
};

}  // namespace vk::game
