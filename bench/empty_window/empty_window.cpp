// The floor of the start benchmark: an SDL window opened as the game opens
// its own (src/platform/sdl/sdl_window.cpp: the same hints, subsystems, window
// and renderer flags, the same fit to the display), one cleared frame
// presented, then `first frame <seconds>` on CLOCK_MONOTONIC and out.
//
//     vk_empty_window WIDTH HEIGHT
//
// The renderer it got goes to stderr. Status 0 when the frame was shown, 1
// when SDL failed, 2 on a bad command line.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

}  // namespace

int main(int argc, char** argv) {
  int w = 0, h = 0;
  if (argc != 3 || !readSide(argv[1], w) || !readSide(argv[2], h)) {
    std::fprintf(stderr, "usage: vk_empty_window WIDTH HEIGHT (each 64 to 16384)\n");
    return 2;
  }
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "Portrait PortraitUpsideDown");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return failed("cannot start SDL's video");
  fitToDisplay(w, h);
  SDL_Window* window = SDL_CreateWindow("vk_empty_window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                        SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN);
  if (!window) return failed("cannot open a window");
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) return failed("cannot start a renderer");
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) std::fprintf(stderr, "vk_empty_window: renderer %s\n", info.name);

  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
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
