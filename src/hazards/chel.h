#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
class GameObject;
class SoundSource;
struct SpriteRenderer;
struct TriggerBox;
}  // namespace vk

namespace vk::game {

// Where the pedestrians Chel1 ... Chel5 stand across the road when a
// crossing calls them, member 1 first: the only thing that tells them apart.
constexpr std::array<float, kPedestrians> kChelLanes{-185.0f, -92.0f, 0.0f, 92.0f, 185.0f};

// One of the five pedestrians Chel1 ... Chel5 of a crossing. Placed on the
// crossing when it asks, it rides down with the road; the first car that
// touches it throws it a short way up the screen and away from the car,
// switches its box off until the next crossing, and makes it scream.
class Chel : public LatchedScript {
 public:
  static constexpr float kParkedY = -600.0f;  // at or below this y the pedestrian stands still
  static constexpr int kScreams = 5;

  // Upright, thrown to the left, thrown to the right.
  struct Look {
    SpriteId Chel_S = kNoAsset;
    SpriteId Chel_L = kNoAsset;
    SpriteId Chel_P = kNoAsset;
  };
  using Screams = std::array<ClipId, kScreams>;  // ChelUdar1 ... ChelUdar5

  // `index` 0 ... 4 is member 1 ... 5; the wanted activity is the member's
  // shared static Chel<n>.sost_Object_New.
  Chel(SharedState& shared, int index, const Look& look, const Screams& screams)
      : LatchedScript(shared, false, shared.Chel[static_cast<size_t>(index)].sost_Object_New),
        index_(index), look_(look), screams_(screams) {}

  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void onSwitchedOn(Context& ctx) override;
  void whileOn(Context& ctx) override;
  void onOverlap(Context& ctx, GameObject& other, float stepDelta) override;

  // The throw: subtracted from ChelX and added to ChelY where it is drawn.
  float smChelX = 0.0f;
  float smChelY = 0.0f;
  int nSmeChel = 0;  // 1 thrown to the right, 0 to the left
  int nomZvuka = 0;  // the scream last drawn, 0 ... 4

 private:
  void onFirstFrame(Context& ctx) override;
  ChelState& self();
  void place(Context& ctx);
  void move(float dt);
  void throwAwayFrom(float carX);
  void scream(Context& ctx);

  int index_;
  Look look_;
  Screams screams_;
  SpriteRenderer* Comp_Chel = nullptr;
  SoundSource* Comp_Sound = nullptr;
  TriggerBox* Comp_ColChel = nullptr;
};

}  // namespace vk::game
