#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/saturate.h"
#include "platform/geometry.h"
#include "platform/sdl/scene_renderers.h"
#include "platform/sdl/svg_raster.h"
#include "platform/sdl/sdl_backend.h"
#include "platform/sdl/video_handles.h"

namespace vk::sdl {
namespace {

constexpr int kMinimumSide = 160;  // points: the smallest window the game still reads in

// The game's screen in a window of w x h pixels: all of it, but no wider than
// the 480 x 800 shape the game is laid out for (a landscape window shows the
// game at its height in a centred portrait area).
void gameScreen(int& w, int& h) {
  const int widest = std::max(1, static_cast<int>(std::lround(h * 480.0 / 800.0)));
  w = std::min(w, widest);
}

// Shrinks a window that does not fit the display's usable area, keeping its
// aspect; a window that fits keeps its size.
void fitToDisplay(int& w, int& h) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  if (w <= usable.w && h <= usable.h) return;
  const double scale = std::min(usable.w / static_cast<double>(w), usable.h / static_cast<double>(h));
  w = std::max(1, saturatingCast(w * scale));
  h = std::max(1, saturatingCast(h * scale));
}

// The keyboard's keys the game answers; false for any other.
bool keySource(SDL_Keycode key, KeySource& out) {
  switch (key) {
    case SDLK_LEFT: out = KeySource::ArrowLeft; return true;
    case SDLK_a: out = KeySource::A; return true;
    case SDLK_RIGHT: out = KeySource::ArrowRight; return true;
    case SDLK_d: out = KeySource::D; return true;
    case SDLK_RETURN: case SDLK_KP_ENTER: out = KeySource::Return; return true;
    case SDLK_SPACE: out = KeySource::Space; return true;
    case SDLK_p: out = KeySource::P; return true;
    case SDLK_ESCAPE: out = KeySource::Escape; return true;
    case SDLK_BACKSPACE: out = KeySource::Backspace; return true;
    case SDLK_AC_BACK: out = KeySource::BackButton; return true;
    default: return false;
  }
}

bool padSource(Uint8 button, KeySource& out) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: out = KeySource::PadA; return true;
    case SDL_CONTROLLER_BUTTON_B: out = KeySource::PadB; return true;
    case SDL_CONTROLLER_BUTTON_START: out = KeySource::PadStart; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: out = KeySource::PadLeft; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: out = KeySource::PadRight; return true;
    default: return false;
  }
}

// The window's icon, the desktop icon's art; a window without one is still a window.
void setIcon(SDL_Window* window, const std::string& artDir) {
  if (artDir.empty()) return;
  constexpr int kIconPixels = 128;
  Raster icon = rasteriseSvg(SvgRecipe{"icon.svg", {}}, artDir, kIconPixels, kIconPixels);
  if (icon.surface) SDL_SetWindowIcon(window, icon.surface.get());
}

class SdlWindow : public Window {
 public:
  SdlWindow(std::shared_ptr<VideoHandles> video, int pixelW, int pixelH)
      : video_(std::move(video)), pixelW_(pixelW), pixelH_(pixelH),
        frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {}
  ~SdlWindow() override {
    for (SDL_GameController* pad : pads_) SDL_GameControllerClose(pad);
    if (gamepads_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }

  int pixelWidth() const override { return pixelW_; }
  int pixelHeight() const override { return pixelH_; }

  std::string rendererName() const override {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(video_->renderer.get(), &info) != 0 || !info.name) return "unknown";
    return info.name;
  }

  std::unique_ptr<Renderer> createRenderer(const AssetCatalog& assets, const std::string& assetDir,
                                           const std::string& cacheDir, StartedRasters started,
                                           std::string& error) override {
    return createWindowRenderer(video_, pixelW_, pixelH_, assets, assetDir, cacheDir, std::move(started), error);
  }

  bool pumpEvents(InputCollector& input) override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e, input);
    return !closed_;
  }

  bool active() const override { return !focusLost_ && !minimised_ && !hidden_ && !background_; }

  void waitForEvent(int ms) override { SDL_WaitEventTimeout(nullptr, std::max(0, ms)); }

  bool fullscreen() const override {
    return (SDL_GetWindowFlags(video_->window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  }
  void toggleFullscreen() override {
    SDL_SetWindowFullscreen(video_->window.get(), fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
  double lastPointerMotion() const override { return lastMotion_; }
  void showPointer(bool shown) override {
    if (shown == pointerShown_) return;
    pointerShown_ = shown;
    SDL_ShowCursor(shown ? SDL_ENABLE : SDL_DISABLE);
  }
  int padsOpen() const override { return static_cast<int>(pads_.size()); }
  void startGamepads() override {
    // SDL then announces every pad already plugged in as added.
    if (!gamepads_) gamepads_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  }
  void showIcon(const std::string& artDir) override { setIcon(video_->window.get(), artDir); }

  double now() const override { return static_cast<double>(SDL_GetPerformanceCounter()) / frequency_; }

  void paceFrame(int fps) override {
    if (fps <= 0) return;
    const double period = 1.0 / fps;
    const double t = now();
    if (lastFrame_ < 0.0 || t >= lastFrame_ + 2.0 * period) {
      lastFrame_ = t;  // first frame, or far behind: start the beat again rather than rush
      return;
    }
    const double target = lastFrame_ + period;
    lastFrame_ = target;  // a frame a little late is followed by a shorter wait
    if (t >= target) return;
    // Sleeps overshoot by up to a millisecond or so; spin through the rest.
    const double sleep = target - t - kSpinSeconds;
    if (sleep > 0.0) SDL_Delay(saturatingCast<Uint32>(sleep * 1000.0));
    while (now() < target) {
    }
  }

 private:
  static constexpr double kSpinSeconds = 0.0015;

  void handle(const SDL_Event& e, InputCollector& input) {
    switch (e.type) {
      case SDL_QUIT:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT:
        handleWindow(e.window, input);
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        background_ = true;
        letGo(input);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        background_ = false;
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP: {
        // Touches arrive as fingers; SDL's mouse copies of them are dropped.
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        const Vec2 p = fromWindow(e.button.x, e.button.y);
        if (e.type == SDL_MOUSEBUTTONDOWN)
          input.pointerDown(p.x, p.y);
        else
          input.pointerUp(p.x, p.y);
        break;
      }
      case SDL_MOUSEMOTION: {
        if (e.motion.which == SDL_TOUCH_MOUSEID) break;
        lastMotion_ = now();
        const Vec2 p = fromWindow(e.motion.x, e.motion.y);
        input.pointerMove(p.x, p.y);
        break;
      }
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP:
        handleFinger(e.tfinger, input);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        handleKey(e.key, input);
        break;
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) pads_.push_back(pad);
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        closePad(e.cdevice.which, input);
        break;
      case SDL_CONTROLLERBUTTONDOWN:
      case SDL_CONTROLLERBUTTONUP: {
        KeySource source;
        if (focusLost_ || !padSource(e.cbutton.button, source)) break;
        if (e.type == SDL_CONTROLLERBUTTONDOWN)
          input.keyDown(source);
        else
          input.keyUp(source);
        break;
      }
      case SDL_CONTROLLERAXISMOTION:
        if (focusLost_ || e.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) break;
        input.stickX(static_cast<float>(e.caxis.value) / 32767.0f);
        break;
      default:
        break;
    }
  }

  void handleWindow(const SDL_WindowEvent& w, InputCollector& input) {
    switch (w.event) {
      case SDL_WINDOWEVENT_CLOSE:
        closed_ = true;
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        focusLost_ = true;
        letGo(input);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        focusLost_ = false;
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        minimised_ = true;
        letGo(input);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        minimised_ = false;
        break;
      case SDL_WINDOWEVENT_HIDDEN:
        hidden_ = true;
        letGo(input);
        break;
      case SDL_WINDOWEVENT_SHOWN:
        hidden_ = false;
        break;
      case SDL_WINDOWEVENT_SIZE_CHANGED:
        followOutputSize();
        break;
      default:
        break;
    }
  }

  // Only the first finger down is the pointer, until it lifts. SDL's finger
  // copies of mouse presses are dropped: the mouse arrives as itself.
  void handleFinger(const SDL_TouchFingerEvent& f, InputCollector& input) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;
    const Vec2 p{f.x * pixelW_, (1.0f - f.y) * pixelH_};
    if (f.type == SDL_FINGERDOWN) {
      if (fingerDown_) return;
      fingerDown_ = true;
      finger_ = f.fingerId;
      input.pointerDown(p.x, p.y);
    } else if (fingerDown_ && f.fingerId == finger_) {
      if (f.type == SDL_FINGERUP) {
        fingerDown_ = false;
        input.pointerUp(p.x, p.y);
      } else {
        input.pointerMove(p.x, p.y);
      }
    }
  }

  // F11 and Alt+Enter switch between the window and the full screen; they
  // are not the game's keys. Keys reach the game only while it has the focus.
  void handleKey(const SDL_KeyboardEvent& k, InputCollector& input) {
    const SDL_Keycode sym = k.keysym.sym;
    const bool fullscreenKey =
        sym == SDLK_F11 || ((sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (k.keysym.mod & KMOD_ALT) != 0);
    if (fullscreenKey) {
      if (k.type == SDL_KEYDOWN && !k.repeat) toggleFullscreen();
      return;
    }
    KeySource source;
    if (!keySource(sym, source)) return;
    if (k.type == SDL_KEYUP)
      input.keyUp(source);
    else if (!focusLost_)
      input.keyDown(source);
  }

  void closePad(SDL_JoystickID id, InputCollector& input) {
    for (auto it = pads_.begin(); it != pads_.end(); ++it) {
      if (SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(*it)) != id) continue;
      SDL_GameControllerClose(*it);
      pads_.erase(it);
      break;
    }
    // A pad that goes while a button is down would never send its release.
    if (pads_.empty()) input.releaseKeys(/*gamepad=*/true);
  }

  // The game's screen is the window's pixels, narrowed to the widest shape
  // the game is laid out for; the renderer's logical size draws it centred.
  void followOutputSize() {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(video_->renderer.get(), &w, &h) != 0 || w <= 0 || h <= 0) return;
    gameScreen(w, h);
    if (w == pixelW_ && h == pixelH_) return;
    pixelW_ = w;
    pixelH_ = h;
    SDL_RenderSetLogicalSize(video_->renderer.get(), w, h);
  }

  // A window that goes away while held would never hear the release.
  void letGo(InputCollector& input) {
    fingerDown_ = false;
    if (input.peek().pointerDown) input.pointerUp();
    input.releaseKeys();
  }

  // The renderer's logical size is the game's screen: SDL hands mouse
  // positions over in its pixels (y down); the game's are y up, at the
  // pixel's centre.
  Vec2 fromWindow(int x, int y) const { return {x + 0.5f, pixelH_ - (y + 0.5f)}; }

  std::shared_ptr<VideoHandles> video_;
  int pixelW_, pixelH_;
  double frequency_;
  double lastFrame_ = -1.0;
  bool closed_ = false;
  bool focusLost_ = false;  // the window starts active even where no focus event ever comes
  bool minimised_ = false;
  bool hidden_ = false;
  bool background_ = false;
  bool fingerDown_ = false;
  SDL_FingerID finger_ = 0;
  bool gamepads_ = false;  // SDL's game controllers started
  std::vector<SDL_GameController*> pads_;
  double lastMotion_ = 0.0;
  bool pointerShown_ = true;
};


}  // namespace

std::unique_ptr<Window> openWindow(const WindowOptions& options, std::string& error) {
  if (options.width <= 0 || options.height <= 0) {
    error = "the window size must be positive";
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    error = std::string("cannot start SDL's video: ") + SDL_GetError();
    return nullptr;
  }
  auto video = std::make_shared<VideoHandles>();

  int w = options.width, h = options.height;
  fitToDisplay(w, h);
  Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  video->window.reset(
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
  if (!video->window) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetWindowMinimumSize(video->window.get(), kMinimumSide, kMinimumSide);
  if (options.beforeRenderer) {
    int pw = 0, ph = 0;
    SDL_GetWindowSizeInPixels(video->window.get(), &pw, &ph);
    gameScreen(pw, ph);
    if (pw > 0 && ph > 0) options.beforeRenderer(pw, ph);
  }
  video->renderer.reset(
      SDL_CreateRenderer(video->window.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
  if (!video->renderer) video->renderer.reset(SDL_CreateRenderer(video->window.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!video->renderer) {
    error = std::string("cannot start a renderer: ") + SDL_GetError();
    return nullptr;
  }
  int pw = 0, ph = 0;
  if (SDL_GetRendererOutputSize(video->renderer.get(), &pw, &ph) != 0 || pw <= 0 || ph <= 0) {
    error = std::string("the renderer has no size: ") + SDL_GetError();
    return nullptr;
  }
  // The renderer's logical size is the game's screen: a window wider than
  // the game shows it centred, with the bars beside it in the menu's colour,
  // and SDL hands the mouse over in the game's pixels.
  gameScreen(pw, ph);
  SDL_RenderSetLogicalSize(video->renderer.get(), pw, ph);
  return std::make_unique<SdlWindow>(std::move(video), pw, ph);
}

}  // namespace vk::sdl
