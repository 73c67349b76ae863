// What the stand-in advertising service shows, drawn over the game so that
// the whole advertising flow can be watched on a desktop. Both are marked
// as demonstrations, so nobody takes them for real advertising.

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ad_service.h"
#include "platform/sdl/scene_drawer.h"

namespace vk::sdl {
namespace {

// Yellow and dark diagonal stripes along a band: the look of a placeholder
// that cannot be missed.
void stripes(DrawCalls& calls, const SDL_FRect& band) {
  calls.fill(band, {0x1B, 0x1D, 0x22, 0xFF});
  constexpr SDL_Color kYellow{0xF4, 0xB4, 0x00, 0xFF};
  const float step = std::max(8.0f, band.h * 2.0f);
  for (float x0 = band.x - band.h; x0 < band.x + band.w; x0 += step) {
    for (float dy = 0; dy < band.h; dy += 1.0f) {
      const float x = x0 + dy;
      const float from = std::max(x, band.x), to = std::min(x + step / 2.0f, band.x + band.w);
      if (to > from) calls.line(from, band.y + band.h - dy, to, band.y + band.h - dy, kYellow);
    }
  }
}

}  // namespace

void SceneDrawer::drawCaption(const std::string& text, int size, float centreX, float centreY) {
  TextLabel label;
  label.text = text;
  label.fontSize = std::max(8, size);
  label.outline = 2;
  const LabelText::Block block = text_.block(renderer_, label);
  if (!block.texture) return;
  const float fit = block.w > 0.92f * w_ ? 0.92f * w_ / static_cast<float>(block.w) : 1.0f;
  const float bw = block.w * fit, bh = block.h * fit;
  const SDL_Rect dst{static_cast<int>(std::lround(centreX - bw / 2)), static_cast<int>(std::lround(centreY - bh / 2)),
                     static_cast<int>(std::lround(bw)), static_cast<int>(std::lround(bh))};
  calls_.copy(block.texture, nullptr, dst);
}

void SceneDrawer::drawDemoAds(const DemoAdService& ads) {
  const float w = static_cast<float>(w_), h = static_cast<float>(h_);
  if (ads.bannerShown()) {
    // A phone banner is about 50 points high: 1/16 of the reference screen.
    const float bh = std::round(h / 16.0f);
    const float edge = std::max(2.0f, std::round(bh / 10.0f));
    calls_.fill({0, 0, w, bh}, {0x1E, 0x3A, 0x6E, 0xFF});
    stripes(calls_, {0, bh - edge, w, edge});
    drawCaption("DEMO BANNER  \u00B7  ADVERTISING STAND-IN", static_cast<int>(bh * 0.38f), w / 2, (bh - edge) / 2);
  }
  if (ads.interstitialShown()) {
    calls_.fill({0, 0, w, h}, {0x10, 0x13, 0x1A, 0xF2});
    const float band = std::round(h / 40.0f);
    stripes(calls_, {0, 0, w, band});
    stripes(calls_, {0, h - band, w, band});
    const float card = std::min(w * 0.84f, h * 0.5f);
    calls_.fill({(w - card) / 2, h * 0.3f, card, h * 0.4f}, {0x1E, 0x6F, 0xD9, 0xFF});
    const int big = static_cast<int>(h / 14.0f), small = static_cast<int>(h / 34.0f);
    drawCaption("DEMO AD", big, w / 2, h * 0.42f);
    drawCaption("INTERSTITIAL STAND-IN", small, w / 2, h * 0.52f);
    const int left = static_cast<int>(std::ceil(ads.interstitialSecondsLeft()));
    drawCaption("TAP TO CLOSE  \u00B7  " + std::to_string(std::max(left, 1)) + " s", small, w / 2, h * 0.62f);
  }
}

}  // namespace vk::sdl
