#pragma once

#include <memory>
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/game_object.h"

namespace vk {

// The camera shows world y from centreY - height/2 to centreY + height/2 over
// the screen's height, x centred on centreX, at one scale on both axes. On a
// screen taller than tallerThan times its width, one that this would show
// less than minWidth across (0: no least width) shows minWidth across
// instead, and the world's height lies in a band at the bottom of the screen
// (platform/screen_layout.h, worldView).
struct Camera {
  float centreX = 0.0f;
  float centreY = 0.0f;
  float height = 800.0f;
  float minWidth = 0.0f;
  float tallerThan = 0.0f;
};

// Every object of the game, in creation order.
class Scene {
 public:
  GameObject& add(const std::string& name);
  GameObject* find(std::string_view name);
  const GameObject* find(std::string_view name) const;
  GameObject& get(std::string_view name);  // throws when missing

  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

  // Work that needs every object of the scene to exist, such as handing a
  // script its references to other objects: it runs once, in the order
  // given, when the scene is complete. The frame loop completes the scene
  // when it starts; objects added after that get none of this work.
  void whenComplete(std::function<void(Scene&)> step);
  void complete();
  bool completed() const { return completed_; }

  Camera camera;

  // Overlaps between boxes of these two layers (0 ... 31) are not reported.
  static constexpr int kLayers = 32;
  void silence(int layerA, int layerB);
  bool silent(int layerA, int layerB) const {
    return layerA >= 0 && layerA < kLayers && layerB >= 0 && layerB < kLayers &&
           (silent_[static_cast<size_t>(layerA)] >> layerB & 1u) != 0;
  }

 private:
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<std::string, GameObject*> byName_;
  std::array<std::uint32_t, kLayers> silent_{};
  std::vector<std::function<void(Scene&)>> completion_;
  bool completed_ = false;
};

}  // namespace vk
