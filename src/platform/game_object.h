#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/components.h"
#include "platform/geometry.h"
#include "platform/script.h"
#include "platform/sound_source.h"

namespace vk {

// A named scene object with a transform, at most one of each component and at
// most one script. Objects live as long as their scene.
class GameObject {
 public:
  explicit GameObject(std::string name) : name_(std::move(name)) {}
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  const std::string& name() const { return name_; }

  // A small number the game may give an object so that overlap handlers can
  // tell objects apart without comparing names every time.
  int tag = 0;

  Transform transform;

  SpriteRenderer* sprite() { return sprite_ ? &*sprite_ : nullptr; }
  const SpriteRenderer* sprite() const { return sprite_ ? &*sprite_ : nullptr; }
  TriggerBox* box() { return box_ ? &*box_ : nullptr; }
  const TriggerBox* box() const { return box_ ? &*box_ : nullptr; }
  TextLabel* label() { return label_ ? &*label_ : nullptr; }
  const TextLabel* label() const { return label_ ? &*label_ : nullptr; }
  ScreenImage* image() { return image_ ? &*image_ : nullptr; }
  const ScreenImage* image() const { return image_ ? &*image_ : nullptr; }
  SoundSource* sound() { return sound_.get(); }
  const SoundSource* sound() const { return sound_.get(); }
  Script* script() { return script_.get(); }
  const Script* script() const { return script_.get(); }

  SpriteRenderer& addSprite() { return sprite_.emplace(); }
  TriggerBox& addBox() { return box_.emplace(); }
  TextLabel& addLabel() { return label_.emplace(); }
  ScreenImage& addImage() { return image_.emplace(); }
  SoundSource& addSound(std::unique_ptr<SoundSource> s) {
    sound_ = std::move(s);
    return *sound_;
  }
  Script& attach(std::unique_ptr<Script> script);

 private:
  std::string name_;
  std::optional<SpriteRenderer> sprite_;
  std::optional<TriggerBox> box_;
  std::optional<TextLabel> label_;
  std::optional<ScreenImage> image_;
  std::unique_ptr<SoundSource> sound_;
  std::unique_ptr<Script> script_;
};

}  // namespace vk
