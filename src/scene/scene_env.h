#pragma once

#include <string>

namespace vk {
class AudioDevice;
class EventLog;
}  // namespace vk

namespace vk::game {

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

}  // namespace vk::game
