#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/asset_catalog.h"
#include "platform/sdl/pictures/raster_cache.h"
#include "platform/sdl/pictures/svg_raster.h"

namespace vk::sdl {

struct RasterJob {
  const SvgRecipe* recipe = nullptr;
  int w = 0;
  int h = 0;
  // Brought to exactly w x h where the picture's own shape rounds the other way.
  bool exact = false;
  // The order of the pixels (see Raster): the one the textures take.
  Uint32 format = SDL_PIXELFORMAT_ARGB8888;
};

// Rasterises pictures on worker threads, ahead of need, from the moment it is
// made: in the order given, except that a job someone asks for goes before
// every job not yet started. With a cache, a raster is read from it when it
// is there and written to it when it was made; a raster nobody has asked for
// yet is then let go, and read again when asked for, so that only what is
// drawn is held in memory. Without a cache every raster is held until taken.
// The pixels held and under way are kept to a budget, which only a job
// somebody asked for may overrun.
// Its methods are for one thread, the one that makes textures.
class RasterPool {
 public:
  // `order` lists every job once, the first to start first. `workers` 0: two
  // on a machine with cores to spare, else one.
  RasterPool(std::vector<RasterJob> jobs, std::vector<size_t> order, std::string artDir, RasterCache cache,
             size_t workers = 0);
  // What is under way finishes; the rest is never started.
  ~RasterPool();
  RasterPool(const RasterPool&) = delete;
  RasterPool& operator=(const RasterPool&) = delete;

  size_t size() const { return jobs_.size(); }
  const RasterJob& job(size_t i) const { return jobs_[i]; }
  const std::vector<RasterJob>& jobs() const { return jobs_; }

  // Starts job i before every job not yet started, and holds its raster for a take.
  void hurry(size_t i);
  // Job i's raster, waiting for it; a raster that failed comes without a
  // surface and with its error. Each raster is handed out once: taking it
  // again gives an empty raster, unless it was given up.
  Raster take(size_t i);
  // Hands every raster now held to `take`, in the jobs' order.
  void takeFinished(const std::function<void(size_t index, Raster& raster)>& take);
  // Whether job i's raster is in the cache, so that giving it up costs a read.
  bool stored(size_t i) const;
  // Job i's raster, taken before and stored, is wanted no more; a later take
  // reads it from the cache again.
  void giveUp(size_t i);
  // Every job finished once (taken, held, stored or failed).
  bool allFinished() const;
  // While held, only jobs somebody asked for start; what is under way finishes.
  void holdBackground(bool hold);

 private:
  enum class State { Queued, Running, Held, Stored, Taken };
  struct Slot {
    State state = State::Queued;
    bool wanted = false;   // hold it when done
    bool stored = false;   // the cache has it
    bool finished = false; // done once
    std::string key;       // its cache key, once known
    std::optional<Raster> raster;
  };

  void work();
  void run(size_t i);
  size_t bytes(size_t i) const { return static_cast<size_t>(jobs_[i].w) * static_cast<size_t>(jobs_[i].h) * 4u; }
  // The queued job to start next, or size() for none. Under the lock.
  size_t nextJob() const;
  void requeueFront(size_t i);

  const std::vector<RasterJob> jobs_;
  const std::string artDir_;
  const RasterCache cache_;
  mutable std::mutex m_;
  std::condition_variable cv_;
  std::vector<Slot> slots_;
  std::vector<size_t> order_;  // queued jobs, the next first
  size_t heldBytes_ = 0;       // held and under way
  size_t finishedCount_ = 0;
  bool held_ = false;
  bool stop_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace vk::sdl
