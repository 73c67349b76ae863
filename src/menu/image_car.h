#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/geometry.h"
#include "platform/asset_ids.h"

namespace vk::game {

// The preview of the chosen car between the car-type arrows.
class ImageCar : public LatchedScript {
 public:
  // Pictures by car type (rows) and colour (columns), both 1 ... 4.
  using Pictures = std::array<std::array<PictureId, 4>, 4>;
  // The preview's size on the reference screen.
  static constexpr Vec2 kSize{230.0f, 160.0f};

  ImageCar(SharedState& shared, const Pictures& pictures) : LatchedScript(shared, true), pictures_(pictures) {}
  bool wanted() const override { return s_.BasicModule.faza_Game == kMenuPhase; }
  // The preview follows the choice also while the menu is hidden.
  void whileOn(Context&) override { showChoice(); }
  void whileOff(Context&) override { showChoice(); }

 private:
  void showChoice();
  void onLayout(Context& ctx) override;

  Pictures pictures_;
};

}  // namespace vk::game
