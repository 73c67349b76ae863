#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
class SoundSource;
struct SpriteRenderer;
}  // namespace vk

namespace vk::game {

// The star rating of a run, shown once the explosion has played: 0 stars
// without a record or short of it, 1 to 5 by how far the record was beaten.
// It is rated once, from the distance at that moment, and the stars come
// one at a time with a chime.
class EndStar : public LatchedScript {
 public:
  static constexpr int kMaxStars = 5;
  using Pictures = std::array<SpriteId, kMaxStars + 1>;  // Star0 ... Star5

  EndStar(SharedState& shared, ClipId dingStar, const Pictures& stars)
      : LatchedScript(shared, true), DingStar(dingStar), Star(stars) {}
  bool wanted() const override;
  void onSwitchedOn(Context& ctx) override;
  void whileOn(Context& ctx) override;

  // Rates the distance against the stored record of the car type.
  void RaschetStar();

  int Col_Star = 0;       // stars earned
  int Dob_Distance = 0;   // metres beyond the record
  int Pok_Star = 0;       // stars shown so far

 private:
  void onFirstFrame(Context& ctx) override;

  ClipId DingStar;
  SoundSource* Comp_Sound = nullptr;
  Pictures Star;
  float zad_Star = 0.0f;  // seconds towards the next star
  SpriteRenderer* Comp_Star = nullptr;
};

}  // namespace vk::game
