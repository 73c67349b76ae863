#pragma once

#include "platform/overlay.h"

namespace vk {

class DemoAdService;

// What the demonstration advertising service shows, drawn over the game so
// that the whole advertising flow can be watched on a desktop: its banner
// across the top, its interstitial over everything. Both are marked as
// demonstrations, so nobody takes them for real advertising.
class DemoAdsOverlay : public Overlay {
 public:
  explicit DemoAdsOverlay(const DemoAdService& ads) : ads_(ads) {}
  void draw(OverlayPainter& painter) const override;

 private:
  const DemoAdService& ads_;
};

}  // namespace vk
