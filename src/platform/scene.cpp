/*
 * Owns the objects in creation order and finds them by name through a second table. Setup work is
 * queued until completion and then run once against the whole scene.
 */
#include "platform/scene.h"

#include <stdexcept>

namespace vk {

GameObject& Scene::add(const std::string& name) {
  if (byName_.count(name)) throw std::logic_error("duplicate scene object " + name);
  // Each object has its own allocation, so references handed out stay valid when the list grows.
  objects_.push_back(std::make_unique<GameObject>(name));
  byName_.emplace(name, objects_.back().get());
  return *objects_.back();
}

GameObject* Scene::find(std::string_view name) {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const GameObject* Scene::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

GameObject& Scene::get(std::string_view name) {
  GameObject* o = find(name);
  if (!o) throw std::logic_error("no scene object " + std::string(name));
  return *o;
}

void Scene::whenComplete(std::function<void(Scene&)> step) {
  if (completed_) throw std::logic_error("the scene is already complete");
  completion_.push_back(std::move(step));
}

void Scene::complete() {
  if (completed_) return;
  // A step may add more work; it runs too, after the work already given.
  for (size_t i = 0; i < completion_.size(); ++i) {
    // Moved out first, since a step that queues more work may reallocate the list while it runs.
    auto step = std::move(completion_[i]);
    step(*this);
  }
  completion_.clear();
  completed_ = true;
}

void Scene::silence(int a, int b) {
  if (a < 0 || a >= kLayers || b < 0 || b >= kLayers) throw std::logic_error("no such layer");
  // Stored both ways so the order of the layers does not matter: 3 and 5 set bit 5 of entry 3 and
  // bit 3 of entry 5.
  silent_[static_cast<size_t>(a)] |= 1u << b;
  silent_[static_cast<size_t>(b)] |= 1u << a;
}

}  // namespace vk
