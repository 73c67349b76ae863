#include "app/script_input.h"

#include "core/field_table.h"
#include "platform/ad_service.h"
#include "platform/input.h"
#include "platform/headless/stand_in_ads.h"
#include "platform/overriding_device.h"

namespace vk::app {

void applyScriptInput(const ScriptCommand& c, InputCollector& input, OverridingDevice& device, FakeAdService& ads,
                      game::SharedState& shared) {
  using T = ScriptCommand::Type;
  switch (c.type) {
    case T::PointerDown: input.pointerDown(c.x, c.y); break;
    case T::PointerMove: input.pointerMove(c.x, c.y); break;
    case T::PointerUp:
      if (c.at) input.pointerUp(c.x, c.y);
      else input.pointerUp();
      break;
    case T::KeyDown: input.keyDown(c.key); break;
    case T::KeyUp: input.keyUp(c.key); break;
    case T::PadAxis: input.stickX(c.x); break;
    case T::Network: device.setNetwork(c.on); break;
    case T::AdsBanner: ads.setBannerLoaded(c.on); break;
    case T::AdsInterstitial: ads.setInterstitialLoaded(c.on); break;
    case T::Set: game::applyAssignment(shared, c.assignment); break;
    default: break;
  }
}

}  // namespace vk::app
