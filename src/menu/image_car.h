#pragma once

#include <array>

#include "core/game_script.h"
#include "platform/asset_ids.h"

namespace vk::game {

// The preview of the chosen car between the car-type arrows.
class ImageCar : public LatchedScript {
 public:
  // Pictures by car type (rows) and colour (columns), both 1 ... 4.
  using Pictures = std::array<std::array<PictureId, 4>, 4>;

  ImageCar(SharedState& shared, const Pictures& pictures) : LatchedScript(shared, true), pictures_(pictures) {}
  void perFrame(Context& ctx) override;

 private:
  void onLayout(Context& ctx) override;

  Pictures pictures_;
};

}  // namespace vk::game
