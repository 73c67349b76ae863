#pragma once

#include <string>

#include "core/game_script.h"
#include "core/screen_region.h"
#include "platform/asset_ids.h"

namespace vk::game {

// The main menu: one full-screen picture whose buttons choose the car type,
// colour and control mode, switch sound and music, open the privacy policy
// and start a run. Every region is open: a release exactly on a bound does
// nothing.
class Meny : public LatchedScript {
 public:
  // The twelve regions, tested in this order.
  static constexpr ScreenRegion kTypeBack{0.00, 0.25, 0.60, 0.74};
  static constexpr ScreenRegion kTypeNext{0.75, 1.00, 0.60, 0.74};
  static constexpr ScreenRegion kColour[4] = {{0.10, 0.27, 0.47, 0.55},
                                              {0.31, 0.48, 0.47, 0.55},
                                              {0.52, 0.69, 0.47, 0.55},
                                              {0.73, 0.90, 0.47, 0.55}};
  static constexpr ScreenRegion kWheelMode{0.10, 0.47, 0.32, 0.42};
  static constexpr ScreenRegion kArrowMode{0.53, 0.90, 0.32, 0.42};
  static constexpr ScreenRegion kSoundSwitch{0.10, 0.47, 0.17, 0.27};
  static constexpr ScreenRegion kMusicSwitch{0.53, 0.90, 0.17, 0.27};
  static constexpr ScreenRegion kStart{0.26, 0.74, 0.07, 0.15};
  static constexpr ScreenRegion kPolicy{0.20, 0.80, 0.00, 0.05};

  Meny(SharedState& shared, ClipId clickSound) : LatchedScript(shared, true), clickSound_(clickSound) {}

  void perFrame(Context& ctx) override;
  void onRelease(Context& ctx) override;

  // The privacy policy's address: scheme and host are build settings.
  static std::string policyAddress();

 private:
  void onLayout(Context& ctx) override;
  void saveAndClick();
  void click();
  void startRun();

  ClipId clickSound_;
};

}  // namespace vk::game
