#pragma once

#include "core/game_script.h"

namespace vk::game {

// The six fixed menu captions: text, size and place on the reference screen.
struct CaptionSpec {
  const char* name;  // TextStart, TextSetCar, ...
  const char* russian;
  const char* english;
  float fontSize;
  bool setsDx;  // false: the horizontal offset is the scene's
  float dx;
  float dy;
};

extern const CaptionSpec kFixedCaptions[6];

// A fixed caption: its language is chosen once, at the first frame; it shows
// in the menu phase only.
class FixedCaption : public LatchedScript {
 public:
  FixedCaption(SharedState& shared, const CaptionSpec& spec) : LatchedScript(shared, true), spec_(spec) {}
  void perFrame(Context& ctx) override;

 private:
  void onFirstFrame(Context& ctx) override;
  void onLayout(Context& ctx) override;

  const CaptionSpec& spec_;
};

}  // namespace vk::game
