#pragma once

#include <string>

namespace vk {

class Scene;

// Draws the scene: world sprites through the camera, back to front by depth,
// then screen images and labels by their order.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void render(const Scene& scene) = 0;
  // Draws the scene offscreen and writes it as a PNG file.
  virtual bool screenshot(const Scene& scene, const std::string& pngPath, std::string& error) = 0;
  // What a picture that turned out broken while playing says (pictures may be
  // made behind the game); empty while every one is fine.
  virtual std::string brokenAsset() const { return {}; }
};

}  // namespace vk
