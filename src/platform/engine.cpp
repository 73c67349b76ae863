#include "platform/engine.h"

#include <algorithm>

#include "platform/audio_device.h"
#include "platform/overlap.h"
#include "platform/scene.h"
#include "platform/script.h"
#include "platform/settings_store.h"

namespace vk {

Engine::Engine(Scene& scene, const AssetCatalog& assets, EngineServices services, int screenW,
               int screenH)
    : scene_(scene), services_(services),
      context_(scene, assets, services.device, services.store, services.ads, services.random,
               services.events, screenW, screenH) {}

void Engine::shuffleOrder(std::uint64_t seed) { shuffle_.emplace(seed); }

void Engine::start() {
  scene_.complete();
  scripts_.clear();
  boxed_.clear();
  for (const auto& o : scene_.objects()) {
    if (o->script()) scripts_.push_back(o->script());
    if (o->box()) boxed_.push_back(o.get());
  }
  for (Script* s : scripts_) s->onCreate(context_);
  for (Script* s : scripts_) s->firstFrame(context_);
  // Settings written by the start steps (defaults for missing keys) reach the
  // disk before the first frame.
  if (services_.store.dirty()) services_.store.flush();
}

void Engine::resize(int screenW, int screenH) {
  context_.screenW_ = screenW;
  context_.screenH_ = screenH;
  for (Script* s : scripts_) s->screenChanged(context_);
}

void Engine::frame(float dt, const RawInput& raw) {
  ++frames_;
  context_.input_ = InputState::from(raw);
  context_.frameDelta_ = dt;
  services_.audio.advance(dt);

  accumulator_ += dt;
  stepsLastFrame_ = 0;
  // A small tolerance keeps deltas such as 0.02 from losing a step to rounding.
  while (accumulator_ + 1e-9 >= kPhysicsStep) {
    accumulator_ -= kPhysicsStep;
    ++stepsLastFrame_;
    physicsStep();
  }
  if (accumulator_ < 0.0) accumulator_ = 0.0;

  pointerHandlers();
  pointerWasDown_ = raw.pointerDown;

  order_ = scripts_;
  if (shuffle_) {
    for (size_t i = order_.size(); i > 1; --i)
      std::swap(order_[i - 1], order_[static_cast<size_t>(shuffle_->range(0, static_cast<int>(i)))]);
  }
  for (Script* s : order_) s->perFrame(context_);

  if (services_.store.dirty()) services_.store.flush();
}

void Engine::physicsStep() {
  // Every overlap of this step is found first and then reported, so a handler
  // that switches a box off does not hide the other reports of the same step.
  pairs_.clear();
  const size_t n = boxed_.size();
  placed_.resize(n);
  live_.assign(n, 0);
  std::vector<OrientedBox>& placed = placed_;
  std::vector<char>& live = live_;
  for (size_t i = 0; i < n; ++i) {
    const TriggerBox& b = *boxed_[i]->box();
    if (!b.enabled) continue;
    live[i] = 1;
    placed[i] = placeBox(b, boxed_[i]->transform);
  }
  for (size_t i = 0; i < n; ++i) {
    if (!live[i]) continue;
    for (size_t j = i + 1; j < n; ++j) {
      if (!live[j]) continue;
      if (scene_.silent(boxed_[i]->box()->layer, boxed_[j]->box()->layer)) continue;
      if (overlaps(placed[i], placed[j])) pairs_.emplace_back(boxed_[i], boxed_[j]);
    }
  }
  const float step = static_cast<float>(kPhysicsStep);
  for (auto& [a, b] : pairs_) {
    if (Script* s = a->script()) s->onOverlap(context_, *b, step);
    if (Script* s = b->script()) s->onOverlap(context_, *a, step);
  }
}

void Engine::pointerHandlers() {
  const InputState& in = context_.input_;
  auto press = [&] {
    GameObject* top = nullptr;
    for (const auto& o : scene_.objects()) {
      const ScreenImage* img = o->image();
      if (!img || !img->shown || !img->catchesPointer) continue;
      if (!contains(screenRect(*img, context_.screenW_, context_.screenH_), in.pressX, in.pressY)) continue;
      if (!top || img->order >= top->image()->order) top = o.get();
    }
    pressTarget_ = top;
    if (top && top->script()) top->script()->onPress(context_);
  };
  auto release = [&] {
    GameObject* target = pressTarget_;
    pressTarget_ = nullptr;
    if (target && target->script()) target->script()->onRelease(context_);
  };
  // A pointer that was down at the last frame is released before it is pressed again.
  if (pointerWasDown_ && in.pointerReleased) {
    release();
    if (in.pointerPressed) press();
  } else {
    if (in.pointerPressed) press();
    if (in.pointerReleased) release();
  }
}

}  // namespace vk
