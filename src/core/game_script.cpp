/*
 * Shows or hides whichever of sprite, label and screen image the script's own object has, skipping
 * absent ones.
 */
#include "core/game_script.h"

#include "platform/game_object.h"

namespace vk::game {

void LatchedScript::showOwn(bool shown) {
  GameObject& o = object();
  if (SpriteRenderer* sprite = o.sprite()) sprite->enabled = shown;
  if (TextLabel* label = o.label()) label->shown = shown;
  if (ScreenImage* image = o.image()) image->shown = shown;
}

}  // namespace vk::game
