#pragma once

#include <string>

#include "core/game_script.h"

namespace vk {
struct TextLabel;
}

namespace vk::game {

// The speed in km/h and the distance driven in metres, shown for the whole
// run phase.
class TextDistance : public LatchedScript {
 public:
  explicit TextDistance(SharedState& shared) : LatchedScript(shared, true) {}
  void perFrame(Context& ctx) override;

  // The read-out for a speed (world units per second) and a distance (world
  // units) in the language's texts.
  static std::string readout(float speedCar, int proDistance, bool russian);

 private:
  void onFirstFrame(Context& ctx) override;
  void onLayout(Context& ctx) override;

  TextLabel* guiTextComp = nullptr;
};

}  // namespace vk::game
