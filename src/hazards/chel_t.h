#pragma once

#include "core/game_script.h"

namespace vk {
class GameObject;
struct SpriteRenderer;
struct TriggerBox;
}  // namespace vk

namespace vk::game {

// The shadow ChelT1 ... ChelT5 of a pedestrian: shown in a run exactly while
// its pedestrian's box is on, a little right of and below the pedestrian's
// place on the road (the throw does not move it).
class ChelT : public LatchedScript {
 public:
  // `index` 0 ... 4 is member 1 ... 5, `pedestrian` the object "Chel<n>" of
  // the same number; the wanted activity is the shared ChelT<n>.sost_Object_New.
  ChelT(SharedState& shared, int index, const GameObject& pedestrian)
      : LatchedScript(shared, false, shared.ChelT[static_cast<size_t>(index)].sost_Object_New),
        index_(index), pedestrian_(pedestrian) {}

  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void whileOn(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;

  int index_;
  const GameObject& pedestrian_;
  const TriggerBox* Comp_ColChel = nullptr;  // the pedestrian's
  SpriteRenderer* Comp_ChelT = nullptr;
};

}  // namespace vk::game
