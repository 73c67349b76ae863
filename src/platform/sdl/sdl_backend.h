#pragma once

// The SDL2 / OpenAL backend, seen from outside without any SDL type.

#include <functional>
#include <memory>
#include <string>

#include "platform/audio_device.h"
#include "platform/device.h"
#include "platform/input.h"
#include "platform/renderer.h"
#include "platform/text_measure.h"

namespace vk {
class AssetCatalog;
}

namespace vk::sdl {

// Rasterising begun before there is a renderer to draw the rasters.
class RasterPool;
struct RasterPoolDeleter {
  void operator()(RasterPool* pool) const;
};
using StartedRasters = std::unique_ptr<RasterPool, RasterPoolDeleter>;

// Starts rasterising the catalog's art for a window of that many pixels,
// reading and writing the cache in `cacheDir` (empty: none); see Window::createRenderer.
StartedRasters startWindowRasters(const AssetCatalog& assets, const std::string& assetDir, int pixelW,
                                  int pixelH, const std::string& cacheDir);

struct WindowOptions {
  // Logical size of the portrait window; it is scaled down to fit the display
  // and the game renders at the display's native pixels.
  int width = 480;
  int height = 800;
  bool fullscreen = false;
  std::string title = "Vurmakline";
  // Called once the window is there, with its size in pixels as it will most
  // likely be, before the renderer is made, which takes long enough for the
  // pictures to be started meanwhile.
  std::function<void(int pixelW, int pixelH)> beforeRenderer;
};

// A window with its renderer, input and frame pacing.
class Window {
 public:
  virtual ~Window() = default;
  // The game's screen size: the window's drawable size in pixels, no wider
  // than the game's 480 x 800 shape. It follows the window's size (a resize,
  // the full screen) as pumpEvents sees it change; a renderer made before
  // draws for the size it was made for, scaled to fit.
  virtual int pixelWidth() const = 0;
  virtual int pixelHeight() const = 0;
  // The name of the SDL renderer it draws with ("opengl", "software", ...).
  virtual std::string rendererName() const = 0;

  // Starts rasterising the catalog's pictures for this screen behind the
  // game, keeping them in `cacheDir` (empty: no cache); nullptr and a message
  // naming the file when the font is missing or broken. A picture found
  // broken later is the renderer's brokenAsset.
  // `started` (may be nullptr) is rasterising begun before, kept when it
  // planned the rasters this renderer needs.
  virtual std::unique_ptr<Renderer> createRenderer(const AssetCatalog& assets,
                                                   const std::string& assetDir,
                                                   const std::string& cacheDir,
                                                   StartedRasters started,
                                                   std::string& error) = 0;

  // Moves the events that arrived since the last call into `input`. False
  // once the window has been closed.
  virtual bool pumpEvents(InputCollector& input) = 0;
  // False while the window has no focus or the app is in the background.
  virtual bool active() const = 0;
  // Blocks until an event arrives (used while inactive), at most `ms`.
  virtual void waitForEvent(int ms) = 0;

  // Whether the window fills the display; F11 and Alt+Enter toggle it.
  virtual bool fullscreen() const = 0;
  virtual void toggleFullscreen() = 0;
  // When the mouse last moved over the window, on now()'s clock (0: never).
  virtual double lastPointerMotion() const = 0;
  virtual void showPointer(bool shown) = 0;
  // The gamepads plugged in and opened; none before startGamepads.
  virtual int padsOpen() const = 0;
  // What the first frame need not wait for: listening to gamepads (plugged
  // in and out from then on), and the icon, the art folder's icon.svg (none
  // when it cannot be read).
  virtual void startGamepads() = 0;
  virtual void showIcon(const std::string& artDir) = 0;

  // Seconds from a steady clock.
  virtual double now() const = 0;
  // Sleeps so that frames come at most `fps` times a second (vsync does the
  // same on a display of that rate).
  virtual void paceFrame(int fps) = 0;
};

std::unique_ptr<Window> openWindow(const WindowOptions& options, std::string& error);

// OpenAL Soft sound for every clip of the catalog. nullptr, with `error`, when
// no audio device opens; a missing or broken clip also gives nullptr, with
// `error` naming the file and `assetProblem` set.
std::unique_ptr<AudioDevice> openAudio(const AssetCatalog& assets, const std::string& assetDir,
                                       std::string& error, bool& assetProblem);

// Draws into memory instead of a window, for screenshots of the headless mode.
// Every picture is rasterised before it returns (read from and kept in
// `cacheDir`, when given); a broken one gives nullptr and `error`.
std::unique_ptr<Renderer> createOffscreenRenderer(int width, int height,
                                                  const AssetCatalog& assets,
                                                  const std::string& assetDir,
                                                  std::string& error,
                                                  const std::string& cacheDir = {});

// Measures labels with the asset folder's font exactly as the renderers draw
// them, without a renderer (for the state dump of a headless run). nullptr,
// with `error` naming the font, when it cannot be read.
std::unique_ptr<TextMeasure> openTextMeasure(const std::string& assetDir, std::string& error);

// The folder where the game keeps its settings (created if needed); empty,
// with `error`, when there is none.
std::string preferencePath(std::string& error);
// The folder for what the game can make again (its picture cache): under
// $XDG_CACHE_HOME, else ~/.cache, else beside the settings. Not created here;
// empty when there is none.
std::string cachePath();

// The device facts as the desktop reports them: preferred locale, network
// interfaces, the system's way of opening an address.
std::unique_ptr<Device> createDesktopDevice();

}  // namespace vk::sdl
