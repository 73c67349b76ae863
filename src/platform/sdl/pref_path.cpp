/*
 * Works out the per-user settings and cache folders, the cache falling back to one inside the
 * settings.
 */
#include <SDL.h>

#include <cstdlib>

#include "platform/sdl/sdl_backend.h"

namespace vk::sdl {

std::string preferencePath(std::string& error) {
  char* path = SDL_GetPrefPath("brimwoldep", "vurmakline");
  if (!path) {
    error = SDL_GetError();
    return {};
  }
  std::string out(path);
  SDL_free(path);
  return out;
}

std::string cachePath() {
  const char* xdg = std::getenv("XDG_CACHE_HOME");
  // Unset, empty or relative, it is passed over and HOME tried.
  if (xdg && xdg[0] == '/') return std::string(xdg) + "/vurmakline";
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return std::string(home) + "/.cache/vurmakline";
  std::string error;
  const std::string settings = preferencePath(error);
  // SDL's path already ends in a separator, so none is added.
  return settings.empty() ? std::string() : settings + "cache";
}

}  // namespace vk::sdl
