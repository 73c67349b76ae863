#pragma once

#include <string>

#include "core/screen_fields.h"
#include "core/shared_state.h"
#include "platform/script.h"

namespace vk {
struct TextLabel;
}

namespace vk::game {

// The speed in km/h and the distance driven in metres, shown for the whole
// run phase.
class TextDistance : public Script {
 public:
  explicit TextDistance(SharedState& shared) : s_(shared) {}
  void firstFrame(Context& ctx) override;
  void perFrame(Context& ctx) override;

  // The read-out for a speed (world units per second) and a distance (world
  // units) in the language's texts.
  static std::string readout(float speedCar, int proDistance, bool russian);

  bool sost_Object_New = true;
  bool sost_Object_Tek = true;

 private:
  SharedState& s_;
  ScreenFields screen_;
  TextLabel* guiTextComp = nullptr;
};

}  // namespace vk::game
