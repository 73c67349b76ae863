#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
class SoundSource;
struct SpriteRenderer;
}  // namespace vk

namespace vk::game {

// The explosion over a wrecked car: sixteen pictures of at least 0.07 s each,
// counted in the shared Vzriv.frame_Vzriv, which tells the rest of the game
// how far the wreck has gone. It plays once a run: the counter stays at 15
// until the next start.
class Vzriv : public LatchedScript {
 public:
  static constexpr int kPictures = 16;
  using Pictures = std::array<SpriteId, kPictures>;  // vzriv_0 ... vzriv_15

  Vzriv(SharedState& shared, ClipId sound, const Pictures& pictures)
      : LatchedScript(shared, true), Vzriv_(sound), vzriv_(pictures) {}
  bool wanted() const override;
  void onSwitchedOn(Context& ctx) override;
  void whileOn(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;
  void advance();

  ClipId Vzriv_;  // the explosion's sound (a member may not take its class's name)
  SoundSource* Comp_Sound = nullptr;
  Pictures vzriv_;
  SpriteRenderer* Comp_Vzriv = nullptr;
  float zad_Frame = 0.0f;  // seconds since the last picture change
};

}  // namespace vk::game
