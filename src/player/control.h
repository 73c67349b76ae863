#pragma once

#include "core/shared_state.h"
#include "platform/asset_ids.h"
#include "platform/script.h"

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
class Control : public Script {
 public:
  Control(SharedState& shared, SpriteId rul, SpriteId strelki, ClipId carSkrip)
      : s_(shared), Rul(rul), Strelki(strelki), CarSkrip(carSkrip) {}
  void firstFrame(Context& ctx) override;
  void perFrame(Context& ctx) override;

  bool sost_Object_New = true;
  bool sost_Object_Tek = true;
  float ugolPovorotaCel = 0.0f;  // target heading; in mode 1 also the wheel's rotation

 private:
  void steer(const Context& ctx, float dt);
  void skidSound(float dt);

  SharedState& s_;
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
