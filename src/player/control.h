#pragma once

#include "core/game_script.h"
#include "core/screen_region.h"
#include "platform/asset_ids.h"

namespace vk {
class SoundSource;
struct SpriteRenderer;
}  // namespace vk

namespace vk::game {

// The steering input at the bottom of the screen. Mode 1, a steering wheel:
// the heading follows a target set by the pointer's x across the bottom
// quarter. Mode 2, arrows: holding the left or right part of the bottom
// quarter turns, faster as the heading grows, up to 40 degrees. Without a
// pointer the heading returns to straight ahead; quick turns squeal.
class Control : public LatchedScript {
 public:
  Control(SharedState& shared, SpriteId rul, SpriteId strelki, ClipId carSkrip)
      : LatchedScript(shared, true), Rul(rul), Strelki(strelki), CarSkrip(carSkrip) {}
  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void onSwitchedOn(Context& ctx) override;
  void whileOn(Context& ctx) override;

  // The steering zone, the bottom quarter of the screen, and in arrow mode
  // the left and right arrow zones within it.
  static constexpr ScreenRegion kZone{0.0, 1.0, 0.0, 0.25};
  static constexpr ScreenRegion kLeftArrow{0.0, 0.45, 0.0, 0.25};
  static constexpr ScreenRegion kRightArrow{0.55, 1.0, 0.0, 0.25};

  float ugolPovorotaCel = 0.0f;  // target heading; in mode 1 also the wheel's rotation

 private:
  void onFirstFrame(Context& ctx) override;
  void steer(const Context& ctx, float dt);
  void skidSound(float dt);

  SpriteId Rul;
  SpriteId Strelki;
  SpriteRenderer* Comp_Control = nullptr;
  float zadSkrip = 0.0f;  // seconds of still frames left before the skid sound is cut
  float oldUgol = 0.0f;
  float newUgol = 0.0f;
  bool startSound = false;
  bool zvukOn = false;
  ClipId CarSkrip;
  SoundSource* Comp_Sound = nullptr;
};

}  // namespace vk::game
