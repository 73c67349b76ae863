#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk {
class GameObject;
struct SpriteRenderer;
struct TriggerBox;
}  // namespace vk

namespace vk::game {

// The roadside: four rows of trees, one on each side of the road, that ride
// down with the road and, once below the screen, jump 1040 units up and are
// dressed anew. In place of row 1's trees the embankment may cross the road
// with its three cars, and in place of one of row 3's trees a house may
// stand, but never within 250 units of the zebra crossing.
class BokObjects : public LatchedScript {
 public:
  static constexpr int kRows = 4;
  static constexpr int kVariants = 3;  // of trees and of houses
  // Sides of a row: the left one (the L of the names) and the right one (P).
  static constexpr int kLeft = 0;
  static constexpr int kRight = 1;

  // One tree row: Spr_DerevoL<n>, Spr_DerevoP<n> and their shadows
  // Spr_TDerevoL<n>, Spr_TDerevoP<n>, by side.
  struct TreeRow {
    std::array<GameObject*, 2> Spr_Derevo{};
    std::array<GameObject*, 2> Spr_TDerevo{};
  };
  struct Objects {
    std::array<TreeRow, kRows> rows{};
    GameObject* Spr_Nasip = nullptr;   // "Nasip": the deck, with the left ramp's box
    GameObject* Spr_TNasip = nullptr;  // "TNasip": the ramps and the deck's shadow, with the right ramp's box
    std::array<GameObject*, 3> Spr_Car_B{};
    GameObject* Spr_DomL = nullptr;  // "DomL"
    GameObject* Spr_DomP = nullptr;  // "DomP"
  };
  // By variant 1 ... 3.
  struct Textures {
    std::array<SpriteId, kVariants> Textura_Der{};
    std::array<SpriteId, kVariants> Textura_TDer{};
    std::array<SpriteId, kVariants> Textura_Dom{};
  };
  // The last dressing of a row's two trees, by side: the turn in whole
  // degrees (DerevoL<n>_U, DerevoP<n>_U) and the variant 1 ... 3
  // (Tek_DerevoL<n>, Tek_DerevoP<n>).
  struct Dressing {
    std::array<float, 2> U{};
    std::array<int, 2> Tek{};
  };

  BokObjects(SharedState& shared, const Objects& objects, const Textures& textures)
      : LatchedScript(shared, false), objects_(objects), textures_(textures) {}

  bool wanted() const override { return s_.BasicModule.faza_Game == kRunPhase; }
  void onSwitchedOn(Context&) override { restart(); }
  void onSwitchedOff(Context&) override { restart(); }
  void whileOn(Context& ctx) override;

  std::array<Dressing, kRows> dressing{};
  int Sl_Chislo = 0;   // the last draw for row 1's embankment
  int Sl_Chislo1 = 0;  // the last draw for row 3's house

 private:
  struct Renderers {
    std::array<SpriteRenderer*, 2> tree{};
    std::array<SpriteRenderer*, 2> shadow{};
  };

  void onFirstFrame(Context& ctx) override;
  float& rowY(int row);
  bool wrap(int row);
  void redress(Context& ctx, int row);
  bool crossingNear(int row) const;
  void showTree(int row, int side, bool shown);
  void showRow(int row, bool shown);
  void showEmbankment(bool shown);
  void showHouses(bool left, bool right);
  void chooseHouse();
  void place();
  void restart();

  Objects objects_;
  Textures textures_;
  std::array<Renderers, kRows> Comp_Row{};
  SpriteRenderer* Comp_Nasip = nullptr;
  SpriteRenderer* Comp_TNasip = nullptr;
  std::array<SpriteRenderer*, 3> Comp_Car_B{};
  SpriteRenderer* Comp_DomL = nullptr;
  SpriteRenderer* Comp_DomP = nullptr;
  TriggerBox* Comp_ColLNasip = nullptr;
  TriggerBox* Comp_ColPNasip = nullptr;
  TriggerBox* Comp_ColDomL = nullptr;
  TriggerBox* Comp_ColDomP = nullptr;
};

}  // namespace vk::game
