#pragma once

#include <string>

namespace vk {
class AssetCatalog;
class AudioDevice;
class EventLog;
class Scene;
}  // namespace vk

namespace vk::game {

struct SharedState;

// What every scene part is handed besides the scene, the assets and the
// shared state: the screen it lays out for and the services its sound
// sources and scripts use.
struct SceneEnv {
  int screenW = 480;
  int screenH = 800;
  AudioDevice& audio;
  EventLog& events;
  // The advertising service's application key; empty: no advertising.
  std::string adAppKey;
};

// A subsystem's scene part: it adds the subsystem's objects, with their
// components, layout and scripts, to the scene. The part's assets must have
// been registered. Each subsystem declares its parts in its `*_parts.h`.
using BuildPart = void(Scene& scene, const AssetCatalog& assets, SharedState& shared, const SceneEnv& env);

}  // namespace vk::game
