#pragma once

#include <string>

#include "support/test_game.h"

namespace vk::test {

// A game in the menu, tapped at fractions of the screen.
class MenuGame : public TestGame {
 public:
  explicit MenuGame(const TestGameOptions& o = {}) : TestGame(o) { frames(1); }

  float w() const { return static_cast<float>(game->options().screenW); }
  float h() const { return static_cast<float>(game->options().screenH); }

  // A press and its release between two frames, then one frame.
  void tap(float fx, float fy) { tapAt(fx * w(), fy * h()); }
  // The same at a point in pixels from the bottom-left corner.
  void tapAt(float x, float y) {
    game->events().clear();
    input.pointerDown(x, y);
    input.pointerUp();
    frames(1);
  }

  int clicks() const { return countSounds("clickSound"); }
  int countSounds(const std::string& clip) const {
    int n = 0;
    for (const Event& e : game->events().events())
      n += e.kind == Event::Kind::Sound && e.clip == clip && e.detail == "oneshot";
    return n;
  }
  const TextLabel& label(const std::string& name) { return *scene().get(name).label(); }
  const ScreenImage& image(const std::string& name) { return *scene().get(name).image(); }
};

}  // namespace vk::test
