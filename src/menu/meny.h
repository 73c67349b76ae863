#pragma once

#include <string>

#include "core/screen_fields.h"
#include "core/shared_state.h"
#include "platform/asset_ids.h"
#include "platform/script.h"

namespace vk::game {

// The main menu: one full-screen picture whose buttons choose the car type,
// colour and control mode, switch sound and music, open the privacy policy
// and start a run. Every region is open: a release exactly on a bound does
// nothing.
class Meny : public Script {
 public:
  Meny(SharedState& shared, ClipId clickSound);

  void firstFrame(Context& ctx) override;
  void perFrame(Context& ctx) override;
  void onRelease(Context& ctx) override;

  // The privacy policy's address: scheme and host are build settings.
  static std::string policyAddress();

  bool sost_Object_New = true;
  bool sost_Object_Tek = true;

 private:
  void saveAndClick();
  void click();
  void startRun(Context& ctx);

  SharedState& s_;
  ClipId clickSound_;
  ScreenFields screen_;
};

}  // namespace vk::game
