#pragma once

// Where the game's buttons and zones are, in fractions of the screen, and a
// tap on one as lines of a headless script.

#include <array>
#include <string>

namespace vk::test {

// An open region of the screen, in fractions of its size from the
// bottom-left corner: a point exactly on a bound is outside.
struct Region {
  float x0, x1, y0, y1;
  bool holds(float fx, float fy) const { return fx > x0 && fx < x1 && fy > y0 && fy < y1; }
};

// Where the game's buttons are.
namespace regions {
// The menu acts on the release.
constexpr Region kTypeBack{0.00f, 0.25f, 0.60f, 0.74f};
constexpr Region kTypeOn{0.75f, 1.00f, 0.60f, 0.74f};
constexpr std::array<Region, 4> kColour{{
    {0.10f, 0.27f, 0.47f, 0.55f},
    {0.31f, 0.48f, 0.47f, 0.55f},
    {0.52f, 0.69f, 0.47f, 0.55f},
    {0.73f, 0.90f, 0.47f, 0.55f},
}};
constexpr std::array<Region, 2> kMode{{
    {0.10f, 0.47f, 0.32f, 0.42f},  // 1: steering wheel
    {0.53f, 0.90f, 0.32f, 0.42f},  // 2: arrows
}};
constexpr Region kSound{0.10f, 0.47f, 0.17f, 0.27f};
constexpr Region kMusic{0.53f, 0.90f, 0.17f, 0.27f};
constexpr Region kStart{0.26f, 0.74f, 0.07f, 0.15f};
constexpr Region kPrivacy{0.20f, 0.80f, 0.00f, 0.05f};
// The quit dialog acts on the release; yes quits the game.
constexpr Region kQuitYes{0.20f, 0.50f, 0.43f, 0.55f};
constexpr Region kQuitNo{0.50f, 0.80f, 0.43f, 0.55f};
// The stop dialog acts on a held pointer.
constexpr Region kStopYes{0.20f, 0.50f, 0.42f, 0.55f};
constexpr Region kStopNo{0.50f, 0.80f, 0.42f, 0.55f};
// The end-of-run screen acts on a held pointer above 0.4 of the height.
constexpr Region kEndTap{0.00f, 1.00f, 0.40f, 1.00f};
constexpr Region kBelowEndTap{0.00f, 1.00f, 0.00f, 0.40f};
// Steering: the bottom quarter; the arrows leave the middle tenth dead.
constexpr Region kSteer{0.00f, 1.00f, 0.00f, 0.25f};
constexpr Region kArrowLeft{0.00f, 0.45f, 0.00f, 0.25f};
constexpr Region kArrowRight{0.55f, 1.00f, 0.00f, 0.25f};
}  // namespace regions

// A tap in the middle of a region, pressed and released before frame
// `frame` runs, as script lines (pixels from the bottom-left corner).
inline std::string scriptTap(long frame, const Region& r, int w = 480, int h = 800) {
  const std::string f = std::to_string(frame);
  const float x = 0.5f * (r.x0 + r.x1) * static_cast<float>(w), y = 0.5f * (r.y0 + r.y1) * static_cast<float>(h);
  return f + " pointer down " + std::to_string(x) + " " + std::to_string(y) + "\n" + f + " pointer up\n";
}

}  // namespace vk::test
