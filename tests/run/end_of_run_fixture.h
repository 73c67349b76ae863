#pragma once

#include <string>

#include "effects/effects_parts.h"
#include "menu/menu_parts.h"
#include "run/run_parts.h"
#include "run_fixture.h"

namespace vk::test {

// The explosion, the end-of-run screen, its stars and the rate-the-app
// prompt alone, past the first menu frame.
struct EndOfRun : PartScene {
  explicit EndOfRun(int screenW = 480, int screenH = 800)
      : PartScene({game::buildEffectsObjects, game::buildEndOfRunObjects, game::buildRatePromptObjects}, screenW, screenH) {
    start();
    frames(1);
  }
  // A run whose wrecked car stands and whose explosion has played.
  void over(int record, int distance) {
    game::BasicModuleState& b = bm();
    b.faza_Game = game::kRunPhase;
    b.isprCar = 0;
    b.speedCar = 0.0f;
    shared.Vzriv.frame_Vzriv = 15;
    *b.recordFor(b.tipCar) = record;
    b.proDistance = distance;
  }
  void tapAt(float x, float y) {
    input.pointerDown(x, y);
    input.pointerUp();
    frames(1);
  }
  void tap(float fy = 0.7f) { tapAt(0.5f * width(), fy * height()); }

  const TextLabel& text() { return *scene.get("EndGame").label(); }
  bool glass() { return scene.get("EndGame").sprite()->enabled; }
  bool stars() { return scene.get("EndStar").sprite()->enabled; }
  bool explosion() { return scene.get("Vzriv").sprite()->enabled; }
};

}  // namespace vk::test
