#include "platform/sdl/raster_pool.h"

#include <SDL.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

namespace vk::sdl {

bool rasteriseAll(const std::vector<RasterJob>& jobs, const std::string& artDir,
                  const std::function<bool(size_t index, Raster& raster)>& take) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  const size_t workers = std::min<size_t>({cores, 4, jobs.size()});
  // Pixels started but not yet taken are held to a budget, so a few large
  // pictures do not all sit in memory at once.
  constexpr size_t kBudgetBytes = 48u << 20;
  auto bytes = [&](size_t i) { return static_cast<size_t>(jobs[i].w) * static_cast<size_t>(jobs[i].h) * 4u; };

  std::mutex m;
  std::condition_variable cv;
  std::vector<std::optional<Raster>> done(jobs.size());
  size_t next = 0, heldBytes = 0;
  bool stop = false;

  auto work = [&] {
    // SDL keeps its error text in storage of the thread that set it and frees
    // it only for threads it started itself; a picture that fails sets one.
    struct TlsCleanup {
      ~TlsCleanup() { SDL_TLSCleanup(); }
    } cleanup;
    for (;;) {
      size_t i;
      {
        std::unique_lock<std::mutex> lock(m);
        cv.wait(lock, [&] {
          return stop || next >= jobs.size() || heldBytes == 0 || heldBytes + bytes(next) <= kBudgetBytes;
        });
        if (stop || next >= jobs.size()) return;
        i = next++;
        heldBytes += bytes(i);
      }
      Raster r = rasteriseSvg(*jobs[i].recipe, artDir, jobs[i].w, jobs[i].h);
      {
        std::lock_guard<std::mutex> lock(m);
        done[i] = std::move(r);
      }
      cv.notify_all();
    }
  };
  // The workers are stopped and joined however this function is left, an
  // exception from `take` too: none outlives the state it works on.
  struct Pool {
    std::mutex& m;
    std::condition_variable& cv;
    bool& stop;
    std::vector<std::thread> threads;
    ~Pool() {
      {
        std::lock_guard<std::mutex> lock(m);
        stop = true;
      }
      cv.notify_all();
      for (std::thread& t : threads) t.join();
    }
  } pool{m, cv, stop, {}};
  for (size_t t = 0; t < workers; ++t) pool.threads.emplace_back(work);

  bool ok = true;
  for (size_t i = 0; i < jobs.size() && ok; ++i) {
    Raster r;
    {
      std::unique_lock<std::mutex> lock(m);
      // Job i started before any later one, so it is done or under way.
      cv.wait(lock, [&] { return done[i].has_value(); });
      r = std::move(*done[i]);
      done[i].reset();
      heldBytes -= bytes(i);
    }
    cv.notify_all();
    ok = take(i, r);
  }
  return ok;
}

}  // namespace vk::sdl
