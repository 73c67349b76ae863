#include "platform/sdl/pictures/raster_pool.h"

#include <SDL.h>

#include <algorithm>

#include "platform/svg_recipe.h"

namespace vk::sdl {
namespace {

// A few large pictures under way at once must not all sit in memory.
constexpr size_t kBudgetBytes = 16u << 20;

}  // namespace

RasterPool::RasterPool(std::vector<RasterJob> jobs, std::vector<size_t> order, std::string artDir,
                       RasterCache cache, size_t workers)
    : jobs_(std::move(jobs)), artDir_(std::move(artDir)), cache_(std::move(cache)), slots_(jobs_.size()),
      order_(std::move(order)) {
  std::vector<size_t> sorted = order_;
  std::sort(sorted.begin(), sorted.end());
  bool each = sorted.size() == jobs_.size();
  for (size_t i = 0; each && i < sorted.size(); ++i) each = sorted[i] == i;
  if (!each) {
    order_.clear();
    for (size_t i = 0; i < jobs_.size(); ++i) order_.push_back(i);
  }
  if (workers == 0) {
    // Two are enough to have the menu's pictures ready by the time the
    // window's renderer is (measured: more only compete with the renderer
    // starting up, and hold more pixels at once).
    const unsigned cores = std::thread::hardware_concurrency();
    workers = cores > 2 ? 2 : 1;
  }
  workers = std::min(workers, std::max<size_t>(jobs_.size(), 1));
  for (size_t t = 0; t < workers; ++t) threads_.emplace_back([this] { work(); });
}

RasterPool::~RasterPool() {
  {
    std::lock_guard<std::mutex> lock(m_);
    stop_ = true;
  }
  cv_.notify_all();
  for (std::thread& t : threads_) t.join();
}

size_t RasterPool::nextJob() const {
  if (order_.empty()) return jobs_.size();
  const size_t i = order_.front();
  // A job somebody waits for starts whatever is held; others wait for room.
  if (slots_[i].wanted) return i;
  if (!held_ && (heldBytes_ == 0 || heldBytes_ + bytes(i) <= kBudgetBytes)) return i;
  return jobs_.size();
}

void RasterPool::work() {
  // SDL keeps its error text in storage of the thread that set it and frees
  // it only for threads it started itself; a picture that fails sets one.
  struct TlsCleanup {
    ~TlsCleanup() { SDL_TLSCleanup(); }
  } cleanup;
  for (;;) {
    size_t i;
    {
      std::unique_lock<std::mutex> lock(m_);
      cv_.wait(lock, [&] { return stop_ || nextJob() < jobs_.size(); });
      if (stop_) return;
      i = order_.front();
      order_.erase(order_.begin());
      slots_[i].state = State::Running;
      heldBytes_ += bytes(i);
    }
    run(i);
  }
}

void RasterPool::run(size_t i) {
  const RasterJob& job = jobs_[i];
  std::string key;
  bool wanted;
  {
    std::lock_guard<std::mutex> lock(m_);
    key = slots_[i].key;
    wanted = slots_[i].wanted;
  }
  Raster r;
  r.path = artDir_ + "/" + job.recipe->file;
  bool stored = false;
  if (!key.empty()) {
    // Asked for again after it was given up: it was stored.
    r.surface = cache_.read(key, job.w, job.h, r.opaque);
    r.format = job.format;
    stored = r.surface != nullptr;
  }
  if (!r.surface) {
    std::string svg;
    if (!buildSvg(*job.recipe, artDir_, svg, r.error)) {
      key.clear();
    } else {
      key = RasterCache::keyOf(svg, job.w, job.h, job.exact, job.format);
      // What nobody asks for yet is only looked up; its pixels are read when asked for.
      stored = !wanted && cache_.has(key, job.w, job.h);
      if (!stored) {
        r.surface = cache_.read(key, job.w, job.h, r.opaque);
        r.format = job.format;
        stored = r.surface != nullptr;
      }
      if (!stored) {
        r = rasteriseSvgText(svg, r.path, job.w, job.h, job.format);
        if (r.surface && job.exact && !bringToSize(r, job.w, job.h)) {
          r.error = r.path + " cannot be brought to its size: " + SDL_GetError();
          r.surface.reset();
        }
        stored = r.surface && cache_.write(key, *r.surface, r.opaque);
      }
    }
  }

  std::vector<std::string> keys;
  {
    std::lock_guard<std::mutex> lock(m_);
    Slot& slot = slots_[i];
    slot.key = key;
    slot.stored = stored;
    if (!slot.finished) {
      slot.finished = true;
      ++finishedCount_;
      // The last of this start's rasters is done: what the cache holds for
      // any other picture or size is let go.
      if (finishedCount_ == jobs_.size() && cache_.enabled()) {
        for (const Slot& s : slots_) keys.push_back(s.key);
        if (std::any_of(keys.begin(), keys.end(), [](const std::string& k) { return k.empty(); })) keys.clear();
      }
    }
    if (stored && !r.surface && slot.wanted) {
      // Only looked up, and asked for meanwhile: read it next.
      slot.state = State::Queued;
      heldBytes_ -= bytes(i);
      requeueFront(i);
    } else if (!stored || (slot.wanted && r.surface)) {
      slot.state = State::Held;  // a raster that failed is held too, for its error
      slot.raster = std::move(r);
    } else {
      slot.state = State::Stored;
      heldBytes_ -= bytes(i);
    }
  }
  cv_.notify_all();
  if (!keys.empty()) cache_.prune(keys);
}

void RasterPool::requeueFront(size_t i) {
  order_.erase(std::remove(order_.begin(), order_.end(), i), order_.end());
  order_.insert(order_.begin(), i);
}

void RasterPool::hurry(size_t i) {
  {
    std::lock_guard<std::mutex> lock(m_);
    Slot& slot = slots_[i];
    slot.wanted = true;
    if (slot.state == State::Queued) {
      requeueFront(i);
    } else if (slot.state == State::Stored) {
      slot.state = State::Queued;
      requeueFront(i);
    } else {
      return;
    }
  }
  cv_.notify_all();
}

Raster RasterPool::take(size_t i) {
  hurry(i);
  std::unique_lock<std::mutex> lock(m_);
  Slot& slot = slots_[i];
  if (slot.state == State::Taken) {
    Raster none;
    none.path = artDir_ + "/" + jobs_[i].recipe->file;
    return none;
  }
  cv_.wait(lock, [&] { return slot.state == State::Held; });
  Raster r = std::move(*slot.raster);
  slot.raster.reset();
  slot.state = State::Taken;
  slot.wanted = false;
  heldBytes_ -= bytes(i);
  lock.unlock();
  cv_.notify_all();
  return r;
}

void RasterPool::takeFinished(const std::function<void(size_t index, Raster& raster)>& take) {
  for (size_t i = 0; i < jobs_.size(); ++i) {
    Raster r;
    {
      std::lock_guard<std::mutex> lock(m_);
      Slot& slot = slots_[i];
      if (slot.state != State::Held) continue;
      r = std::move(*slot.raster);
      slot.raster.reset();
      slot.state = State::Taken;
      slot.wanted = false;
      heldBytes_ -= bytes(i);
    }
    cv_.notify_all();
    take(i, r);
  }
}

bool RasterPool::stored(size_t i) const {
  std::lock_guard<std::mutex> lock(m_);
  return slots_[i].stored;
}

void RasterPool::giveUp(size_t i) {
  std::lock_guard<std::mutex> lock(m_);
  Slot& slot = slots_[i];
  if (slot.state == State::Taken && slot.stored) slot.state = State::Stored;
}

bool RasterPool::allFinished() const {
  std::lock_guard<std::mutex> lock(m_);
  return finishedCount_ == jobs_.size();
}

void RasterPool::holdBackground(bool hold) {
  {
    std::lock_guard<std::mutex> lock(m_);
    held_ = hold;
  }
  cv_.notify_all();
}

}  // namespace vk::sdl
