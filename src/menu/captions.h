#pragma once

#include "core/screen_fields.h"
#include "core/shared_state.h"
#include "platform/script.h"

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
class FixedCaption : public Script {
 public:
  FixedCaption(SharedState& shared, const CaptionSpec& spec) : s_(shared), spec_(spec) {}
  void firstFrame(Context& ctx) override;
  void perFrame(Context& ctx) override;

  bool sost_Object_New = true;
  bool sost_Object_Tek = true;

 private:
  SharedState& s_;
  const CaptionSpec& spec_;
  ScreenFields screen_;
};

// The record of the chosen car type, in metres, above the car caption.
class TextRekord : public Script {
 public:
  explicit TextRekord(SharedState& shared) : s_(shared) {}
  void firstFrame(Context& ctx) override;
  void perFrame(Context& ctx) override;

  bool sost_Object_New = true;
  bool sost_Object_Tek = true;

 private:
  SharedState& s_;
  ScreenFields screen_;
};

}  // namespace vk::game
