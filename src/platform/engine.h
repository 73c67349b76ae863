#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/context.h"
#include "platform/input.h"
#include "platform/overlap.h"
#include "platform/random.h"

namespace vk {

class AudioDevice;
class GameObject;
class Script;

struct EngineServices {
  Device& device;
  SettingsStore& store;
  AdService& ads;
  AudioDevice& audio;
  EventLog& events;
  Random& random;
};

// The frame loop. start() runs every on-create step, then every first-frame
// step. Each frame() then, in this order: takes the input, lets the physics
// steps of 0.02 s that the delta holds run (calling the overlap handlers of
// both sides for every overlapping pair), calls the press and release
// handlers, runs every per-frame step and flushes the settings store.
class Engine {
 public:
  static constexpr double kPhysicsStep = 0.02;

  Engine(Scene& scene, const AssetCatalog& assets, EngineServices services, int screenW,
         int screenH);

  void start();
  void frame(float dt, const RawInput& raw);
  // The screen is now w x h pixels: scripts see it from the next frame on,
  // after each has laid its items out again (Script::screenChanged).
  void resize(int screenW, int screenH);

  // Runs the per-frame steps in a new random order in every frame.
  void shuffleOrder(std::uint64_t seed);

  Context& context() { return context_; }
  bool quitRequested() const { return context_.quitRequested(); }
  long frames() const { return frames_; }
  int physicsStepsLastFrame() const { return stepsLastFrame_; }

  // One physics step alone: the overlap handlers, without the per-frame
  // steps, so a test sees what a contact does by itself.
  void physicsStep();

 private:
  void pointerHandlers();

  Scene& scene_;
  EngineServices services_;
  Context context_;
  std::vector<Script*> scripts_;
  std::vector<GameObject*> boxed_;
  // Working storage reused from frame to frame.
  std::vector<Script*> order_;
  std::vector<std::pair<GameObject*, GameObject*>> pairs_;
  std::vector<OrientedBox> placed_;
  std::vector<char> live_;
  GameObject* pressTarget_ = nullptr;
  bool pointerWasDown_ = false;
  double accumulator_ = 0.0;
  long frames_ = 0;
  int stepsLastFrame_ = 0;
  std::optional<Random> shuffle_;
};

}  // namespace vk
