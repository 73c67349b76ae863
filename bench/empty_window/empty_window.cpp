// The floor of the start benchmark: an SDL window opened as the game opens
// its own (src/platform/sdl/sdl_window.cpp: the same hints, subsystems, window
// and renderer flags, the same fit to the display), one cleared frame
// presented, then `first frame <seconds>` on CLOCK_MONOTONIC and out.
//
//     vk_empty_window WIDTH HEIGHT [--one-texture]
//
// With --one-texture the frame also draws one small blended texture, stretched
// over the window with linear filtering: what any program that shows a picture
// pays the driver for (on Mesa's llvmpipe, compiling the textured pipeline on
// the first present), so that a start can be told apart from that cost.
//
// The renderer it got goes to stderr. Status 0 when the frame was shown, 1
// when SDL failed, 2 on a bad command line.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <ctime>

namespace {

bool readSide(const char* text, int& out) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || v < 64 || v > 16384) return false;
  out = static_cast<int>(v);
  return true;
}

// As the game shrinks a window that does not fit the display's usable area.
void fitToDisplay(int& w, int& h) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return;
  if (w <= usable.w && h <= usable.h) return;
  const double scale = std::min(usable.w / static_cast<double>(w), usable.h / static_cast<double>(h));
  w = std::max(1, static_cast<int>(w * scale));
  h = std::max(1, static_cast<int>(h * scale));
}

int failed(const char* what) {
  std::fprintf(stderr, "vk_empty_window: %s: %s\n", what, SDL_GetError());
  return 1;
}

// One 16 x 16 half-transparent texture over the whole window, drawn as the
// game draws its pictures.
bool drawOneTexture(SDL_Renderer* renderer) {
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 16, 16);
  if (!texture) return false;
  Uint32 pixels[16 * 16];
  std::fill(std::begin(pixels), std::end(pixels), 0x80E0A040u);
  const bool drawn = SDL_UpdateTexture(texture, nullptr, pixels, 16 * sizeof(Uint32)) == 0 &&
                     SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND) == 0 &&
                     SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear) == 0 &&
                     SDL_RenderCopy(renderer, texture, nullptr, nullptr) == 0;
  return drawn;  // the texture goes with the renderer, after the present has drawn it
}

}  // namespace

int main(int argc, char** argv) {
  int w = 0, h = 0;
  const bool oneTexture = argc == 4 && std::strcmp(argv[3], "--one-texture") == 0;
  if ((argc != 3 && !oneTexture) || !readSide(argv[1], w) || !readSide(argv[2], h)) {
    std::fprintf(stderr, "usage: vk_empty_window WIDTH HEIGHT [--one-texture] (each side 64 to 16384)\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return failed("cannot start SDL's video");
  fitToDisplay(w, h);
  SDL_Window* window = SDL_CreateWindow("vk_empty_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
  if (!window) return failed("cannot open a window");
  SDL_SetWindowMinimumSize(window, 160, 160);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return failed("cannot start a renderer");
  int pw = 0, ph = 0;
  if (SDL_GetRendererOutputSize(renderer, &pw, &ph) == 0 && pw > 0 && ph > 0) SDL_RenderSetLogicalSize(renderer, pw, ph);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) std::fprintf(stderr, "vk_empty_window: renderer %s\n", info.name);

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  if (oneTexture && !drawOneTexture(renderer)) return failed("cannot draw a texture");
  SDL_RenderPresent(renderer);
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  std::printf("first frame %lld.%09ld\n", static_cast<long long>(t.tv_sec), t.tv_nsec);
  std::fflush(stdout);

  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  return 0;
}
