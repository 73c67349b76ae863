#pragma once

#include <memory>
#include <string>

#include "platform/asset_catalog.h"
#include "platform/game_object.h"
#include "platform/scene.h"
#include "scene/game_scene.h"

namespace vk::game {

// Stacking of screen items, bottom to top.
namespace screen_order {
constexpr int kMenu = 0;
constexpr int kMenuItems = 1;
constexpr int kMenuMarks = 2;
constexpr int kMenuCaptions = 3;
constexpr int kRunReadouts = 20;
constexpr int kDialogBacking = 40;
constexpr int kDialogText = 41;
constexpr int kRatePrompt = 50;
}  // namespace screen_order

inline SoundSource& addSoundSource(GameObject& o, const AssetCatalog& assets, const SceneEnv& env) {
  return o.addSound(std::make_unique<SoundSource>(env.audio, assets, env.events, o.name()));
}

// A label in the game's style: white with a dark outline, centred.
inline TextLabel& addCaption(GameObject& o, Vec2 anchor = {0.5f, 0.5f}, int order = screen_order::kMenuCaptions) {
  TextLabel& l = o.addLabel();
  l.anchor = anchor;
  l.pivot = {0.5f, 0.5f};
  l.order = order;
  return l;
}

// A colour variant of a template: the three paint tokens of the car art.
struct Paint {
  const char* letter;  // K, J, S, Z
  const char* body;
  const char* dark;
  const char* light;
};
const Paint& paint(int colour);  // colour 1 ... 4

SvgRecipe painted(const std::string& file, int colour);

// Every car, the player's and the traffic's, is drawn at this scale, which
// the trigger boxes of the car types are measured in.
constexpr float kCarScale = 150.0f;

// The sprite slot of a car type with a suffix: a colour letter for a body
// ("Car_LK"), R for the wreck, T for the shadow.
std::string carSlot(int type, const char* suffix);

// L, D, G, A for car types 1 ... 4; the art files' stems for them.
const char* typeLetter(int type);
const char* typeStem(int type);
const char* colourLetter(int colour);

}  // namespace vk::game
