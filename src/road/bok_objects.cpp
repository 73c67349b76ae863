#include "road/bok_objects.h"

#include <cmath>

#include "platform/context.h"
#include "platform/game_object.h"
#include "platform/random.h"

namespace vk::game {
namespace {

constexpr float kWrapAt = -520.0f;  // a row this low has left the screen
constexpr float kCycle = 1040.0f;   // four rows 260 apart
constexpr float kKeepAway = 250.0f;  // no embankment or house this near the crossing
constexpr int kEmbankmentRow = 0;
constexpr int kHouseRow = 2;
constexpr float kTreeShadowDY = -20.0f;
constexpr float kRampsDY = -66.0f;  // Spr_TNasip below the deck
// The embankment cars: B1 and B3 in the deck's upper lane, B2 in its lower one.
constexpr std::array<float, 3> kCarLaneDY{25.0f, -25.0f, 25.0f};
constexpr float kCarSpeed = 200.0f;
constexpr float kCarsFrom = -400.0f;  // a car past kCarsTo starts again here
constexpr float kCarsTo = 400.0f;

constexpr std::array<float BokObjectsState::*, BokObjects::kRows> kRowY{
    &BokObjectsState::Derevo1_Y, &BokObjectsState::Derevo2_Y, &BokObjectsState::Derevo3_Y,
    &BokObjectsState::Derevo4_Y};
constexpr std::array<float BokObjectsState::*, 3> kCarX{&BokObjectsState::Car_B1X, &BokObjectsState::Car_B2X,
                                                        &BokObjectsState::Car_B3X};

size_t at(int i) { return static_cast<size_t>(i); }

}  // namespace

void BokObjects::onFirstFrame(Context&) {
  for (int row = 0; row < kRows; ++row)
    for (int side : {kLeft, kRight}) {
      Comp_Row[at(row)].tree[at(side)] = objects_.rows[at(row)].Spr_Derevo[at(side)]->sprite();
      Comp_Row[at(row)].shadow[at(side)] = objects_.rows[at(row)].Spr_TDerevo[at(side)]->sprite();
    }
  Comp_Nasip = objects_.Spr_Nasip->sprite();
  Comp_TNasip = objects_.Spr_TNasip->sprite();
  for (size_t i = 0; i < Comp_Car_B.size(); ++i) Comp_Car_B[i] = objects_.Spr_Car_B[i]->sprite();
  Comp_DomL = objects_.Spr_DomL->sprite();
  Comp_DomP = objects_.Spr_DomP->sprite();
  Comp_ColLNasip = objects_.Spr_Nasip->box();
  Comp_ColPNasip = objects_.Spr_TNasip->box();
  Comp_ColDomL = objects_.Spr_DomL->box();
  Comp_ColDomP = objects_.Spr_DomP->box();
}

float& BokObjects::rowY(int row) { return s_.BokObjects.*kRowY[at(row)]; }

void BokObjects::showTree(int row, int side, bool shown) {
  Comp_Row[at(row)].tree[at(side)]->enabled = shown;
  Comp_Row[at(row)].shadow[at(side)]->enabled = shown;
}

void BokObjects::showRow(int row, bool shown) {
  showTree(row, kLeft, shown);
  showTree(row, kRight, shown);
}

void BokObjects::showEmbankment(bool shown) {
  Comp_Nasip->enabled = Comp_TNasip->enabled = shown;
  for (SpriteRenderer* car : Comp_Car_B) car->enabled = shown;
  Comp_ColLNasip->enabled = Comp_ColPNasip->enabled = shown;
}

void BokObjects::showHouses(bool left, bool right) {
  Comp_DomL->enabled = Comp_ColDomL->enabled = left;
  Comp_DomP->enabled = Comp_ColDomP->enabled = right;
}

// Every run begins with plain trees in all rows, wherever they stand; outside
// a run nothing shows.
void BokObjects::restart() {
  for (int row = 0; row < kRows; ++row) showRow(row, sost_Object_Tek);
  showEmbankment(false);
  showHouses(false, false);
}

void BokObjects::whileOn(Context& ctx) {
  const BasicModuleState& b = s_.BasicModule;
  if (b.opros_Stop) return;

  const float dt = ctx.frameDelta();
  for (int row = 0; row < kRows; ++row) rowY(row) -= b.speedCar * dt;

  for (int row = 0; row < kRows; ++row) {
    if (!(rowY(row) <= kWrapAt)) continue;
    if (row == kEmbankmentRow) Sl_Chislo = ctx.random().range(0, 3);
    if (row == kHouseRow) Sl_Chislo1 = ctx.random().range(0, 3);
    rowY(row) += kCycle;  // the overshoot is kept, so the rows stay 260 apart
    redress(ctx, row);
    if (row == kEmbankmentRow) {
      const bool embankment = Sl_Chislo == 0 && !crossingNear(row);
      showRow(row, !embankment);
      showEmbankment(embankment);
    }
    if (row == kHouseRow) chooseHouse();
  }

  // The embankment cars drive whether shown or not, whatever the road's speed.
  for (float BokObjectsState::*x : kCarX) {
    float& carX = s_.BokObjects.*x;
    carX += kCarSpeed * dt;
    if (carX > kCarsTo) carX = kCarsFrom;
  }
  place();
}

// New turns, added to the trees' present ones, and new pictures, left side first.
void BokObjects::redress(Context& ctx, int row) {
  Dressing& d = dressing[at(row)];
  for (int side : {kLeft, kRight}) d.U[at(side)] = static_cast<float>(ctx.random().range(0, 360));
  for (int side : {kLeft, kRight}) d.Tek[at(side)] = ctx.random().range(1, kVariants + 1);
  const TreeRow& objects = objects_.rows[at(row)];
  for (int side : {kLeft, kRight}) {
    const size_t variant = at(d.Tek[at(side)] - 1);
    objects.Spr_Derevo[at(side)]->transform.rotation += d.U[at(side)];
    objects.Spr_TDerevo[at(side)]->transform.rotation += d.U[at(side)];
    Comp_Row[at(row)].tree[at(side)]->sprite = textures_.Textura_Der[variant];
    Comp_Row[at(row)].shadow[at(side)]->sprite = textures_.Textura_TDer[variant];
  }
}

bool BokObjects::crossingNear(int row) const {
  const float y = s_.BokObjects.*kRowY[at(row)];
  return std::fabs(s_.Perehod.PerehodY - y) <= kKeepAway;
}

// A house stands in place of the tree on its side and takes the picture of
// the number that tree's variant drew.
void BokObjects::chooseHouse() {
  const Dressing& d = dressing[at(kHouseRow)];
  const bool clear = !crossingNear(kHouseRow);
  const bool left = clear && Sl_Chislo1 == 0;
  const bool right = clear && Sl_Chislo1 == 1;
  showTree(kHouseRow, kLeft, !left);
  showTree(kHouseRow, kRight, !right);
  showHouses(left, right);
  if (left) Comp_DomL->sprite = textures_.Textura_Dom[at(d.Tek[at(kLeft)] - 1)];
  if (right) Comp_DomP->sprite = textures_.Textura_Dom[at(d.Tek[at(kRight)] - 1)];
}

void BokObjects::place() {
  const BokObjectsState& s = s_.BokObjects;
  for (int row = 0; row < kRows; ++row) {
    const float y = s.*kRowY[at(row)];
    for (int side : {kLeft, kRight}) {
      objects_.rows[at(row)].Spr_Derevo[at(side)]->transform.y = y;
      objects_.rows[at(row)].Spr_TDerevo[at(side)]->transform.y = y + kTreeShadowDY;
    }
  }
  const float embankmentY = s.*kRowY[at(kEmbankmentRow)];
  objects_.Spr_Nasip->transform.y = embankmentY;
  objects_.Spr_TNasip->transform.y = embankmentY + kRampsDY;
  for (size_t i = 0; i < objects_.Spr_Car_B.size(); ++i) {
    Transform& t = objects_.Spr_Car_B[i]->transform;
    t.x = s.*kCarX[i];
    t.y = embankmentY + kCarLaneDY[i];
  }
  objects_.Spr_DomL->transform.y = objects_.Spr_DomP->transform.y = s.*kRowY[at(kHouseRow)];
}

}  // namespace vk::game
