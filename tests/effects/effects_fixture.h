#pragma once

#include <string>

#include "run/run_fixture.h"
#include "effects/effects_parts.h"

namespace vk::test {

// The explosion and the smoke alone, in a run whose car the test wrecks.
struct Effects : PartScene {
  Effects() : PartScene({game::buildEffectsObjects}) {
    start();
    bm().faza_Game = game::kRunPhase;
    shared.Smok1.sost_Object_New = true;  // as the start button sets it
  }
  const SpriteRenderer& puff(int i) { return *scene.get("Smok_" + std::to_string(i)).sprite(); }
  const Transform& puffAt(int i) { return scene.get("Smok_" + std::to_string(i)).transform; }
  int puffsShown() {
    int n = 0;
    for (int i = 0; i < 20; ++i) n += puff(i).enabled;
    return n;
  }
  const SpriteRenderer& explosion() { return *scene.get("Vzriv").sprite(); }
  int counter() { return shared.Vzriv.frame_Vzriv; }
};

}  // namespace vk::test
