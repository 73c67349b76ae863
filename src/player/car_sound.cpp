/*
 * Drives the engine sound from the shared state: perFrame stops it, restarts it when silent, or
 * bends its volume and pitch with the car's speed.
 */
#include "player/car_sound.h"

#include "platform/context.h"
#include "platform/game_object.h"
#include "platform/random.h"

namespace vk::game {
namespace {

constexpr std::array<float, 4> kBasePitch{0.6f, 0.8f, 0.2f, 0.4f};  // car types 1 ... 4

}  // namespace

void CarSound::onFirstFrame(Context&) { Comp_Sound = object().sound(); }

void CarSound::restart() {
  const int type = s_.BasicModule.tipCar;
  // Another type keeps the previous clip and base pitch, and still plays.
  if (type >= 1 && type <= 4) {
    Comp_Sound->setClip(engineClips_[static_cast<size_t>(type - 1)]);
    nachCh = kBasePitch[static_cast<size_t>(type - 1)];
  }
  Comp_Sound->play();
}

void CarSound::perFrame(Context& ctx) {
  const BasicModuleState& b = s_.BasicModule;
  if (b.soundOn != 1 || b.faza_Game != kRunPhase) return;  // a playing sound is not stopped here
  if (b.isprCar <= 0 || b.opros_Stop) {
    Comp_Sound->stop();
    return;
  }
  if (!Comp_Sound->isPlaying()) {
    restart();  // found silent in a run: start again
    return;
  }
  if (b.speedCar > 0.0f) {
    dobGaz += vrdGaz * ctx.frameDelta();
    // A slow rise in pitch; past 0.3 it falls back to a random level with a new random rate, so
    // the engine never drones evenly.
    if (dobGaz > 0.3f) {
      vrdGaz = ctx.random().rangeClosed(0.01f, 0.2f);
      dobGaz = ctx.random().rangeClosed(0.0f, 0.2f);
    }
  }
  // Speed 400 gives volume 0.75 and adds a third to the pitch.
  Comp_Sound->setVolume(b.speedCar / 1600.0f + 0.5f);
  Comp_Sound->setPitch(dobGaz + nachCh + b.speedCar / 1200.0f);
}

}  // namespace vk::game
