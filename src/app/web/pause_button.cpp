#include "app/web/pause_button.h"

#include "core/basic_module.h"
#include "scene/world_layout.h"

namespace vk::app {

PauseButton pauseButton(const game::SharedState& shared, int screenW, int screenH) {
  using namespace game;
  const BasicModuleState& b = shared.BasicModule;
  PauseButton out;
  out.shown = backPausesRun(b) && !b.opros_Stop;
  const PixelRect strip = readout_row::stripPixels(screenW, screenH);
  const float ppu = pixelsPerUnit(screenW, screenH);
  const float side = kPauseButtonSide * ppu, gap = readout_row::kGap * ppu;
  out.rect = {strip.x + strip.w - side, strip.y - gap - side, side, side};
  return out;
}

}  // namespace vk::app
