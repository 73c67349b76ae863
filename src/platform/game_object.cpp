#include "platform/game_object.h"

#include "platform/script.h"

namespace vk {

Script& GameObject::attach(std::unique_ptr<Script> script) {
  script_ = std::move(script);
  script_->object_ = this;
  return *script_;
}

}  // namespace vk
