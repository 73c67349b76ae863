#include "platform/headless/demo_ads_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/headless/stand_in_ads.h"

namespace vk {
namespace {

// Yellow and dark diagonal stripes along a band: the look of a placeholder
// that cannot be missed.
void stripes(OverlayPainter& p, float x, float y, float w, float h) {
  p.fill(x, y, w, h, {0x1B, 0x1D, 0x22, 0xFF});
  constexpr Colour kYellow{0xF4, 0xB4, 0x00, 0xFF};
  const float step = std::max(8.0f, h * 2.0f);
  for (float x0 = x - h; x0 < x + w; x0 += step) {
    for (float dy = 0; dy < h; dy += 1.0f) {
      const float from = std::max(x0 + dy, x), to = std::min(x0 + dy + step / 2.0f, x + w);
      if (to > from) p.line(from, y + h - dy, to, y + h - dy, kYellow);
    }
  }
}

}  // namespace

void DemoAdsOverlay::draw(OverlayPainter& p) const {
  const float w = static_cast<float>(p.width()), h = static_cast<float>(p.height());
  if (ads_.bannerShown()) {
    // A phone banner is about 50 points high: 1/16 of the reference screen.
    const float bh = std::round(h / 16.0f);
    const float edge = std::max(2.0f, std::round(bh / 10.0f));
    p.fill(0, 0, w, bh, {0x1E, 0x3A, 0x6E, 0xFF});
    stripes(p, 0, bh - edge, w, edge);
    p.caption("DEMO BANNER  \u00B7  ADVERTISING STAND-IN", static_cast<int>(bh * 0.38f), w / 2, (bh - edge) / 2);
  }
  if (ads_.interstitialShown()) {
    p.fill(0, 0, w, h, {0x10, 0x13, 0x1A, 0xF2});
    const float band = std::round(h / 40.0f);
    stripes(p, 0, 0, w, band);
    stripes(p, 0, h - band, w, band);
    const float card = std::min(w * 0.84f, h * 0.5f);
    p.fill((w - card) / 2, h * 0.3f, card, h * 0.4f, {0x1E, 0x6F, 0xD9, 0xFF});
    const int big = static_cast<int>(h / 14.0f), small = static_cast<int>(h / 34.0f);
    p.caption("DEMO AD", big, w / 2, h * 0.42f);
    p.caption("INTERSTITIAL STAND-IN", small, w / 2, h * 0.52f);
    const int left = static_cast<int>(std::ceil(ads_.interstitialSecondsLeft()));
    p.caption("TAP TO CLOSE  \u00B7  " + std::to_string(std::max(left, 1)) + " s", small, w / 2, h * 0.62f);
  }
}

}  // namespace vk
