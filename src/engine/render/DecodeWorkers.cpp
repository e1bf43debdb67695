// The background decoding threads and their queues.
#include "engine/render/DecodeWorkers.h"

#include <SDL.h>

#include <algorithm>
#include <iterator>

namespace engine {

void DecodeWorkers::add(std::vector<DecodeJob>& jobs) {
  if (jobs.empty()) return;
  start();
  {
    std::lock_guard lock(mutex_);
    for (DecodeJob& job : jobs) {
      job.epoch = epoch_;
      waiting_.push_back(std::move(job));
    }
  }
  wake_.notify_all();
}

void DecodeWorkers::start() {
  if (!threads_.empty()) return;
  const unsigned n = std::clamp(std::thread::hardware_concurrency() / 4, 1u, 3u);
  // A picture that fails to decode sets SDL's error text, which SDL keeps in storage of the
  // calling thread. These threads are not SDL's own, so SDL would never free that storage
  // when they end: each frees it itself.
  for (unsigned i = 0; i < n; ++i)
    threads_.emplace_back([this] {
      work();
      SDL_TLSCleanup();
    });
}

void DecodeWorkers::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
    if (stopping_) return;
    DecodeJob job = std::move(waiting_.front());
    waiting_.pop_front();
    ++working_;
    lock.unlock();
    decode_(job);
    if (job.diskOnly && job.surface) {  // its raster is on disk now; nothing more to do
      SDL_FreeSurface(job.surface);
      job.surface = nullptr;
    }
    lock.lock();
    --working_;
    if (job.diskOnly) {
      // Kept on disk only.
    } else if (job.epoch == epoch_) {
      finished_.push_back(std::move(job));
    } else if (job.surface) {
      SDL_FreeSurface(job.surface);
    }
    wake_.notify_all();
  }
}

std::vector<DecodeJob> DecodeWorkers::takeFinished(std::size_t budgetBytes, bool all) {
  std::vector<DecodeJob> done;
  std::lock_guard lock(mutex_);
  std::size_t bytes = 0, taken = 0;
  for (; taken < finished_.size(); ++taken) {
    const SDL_Surface* surface = finished_[taken].surface;
    const std::size_t size = surface ? std::size_t(surface->w) * std::size_t(surface->h) * 4 : 0;
    if (!all && taken > 0 && bytes + size > budgetBytes) break;
    bytes += size;
  }
  done.assign(std::make_move_iterator(finished_.begin()),
              std::make_move_iterator(finished_.begin() + std::ptrdiff_t(taken)));
  finished_.erase(finished_.begin(), finished_.begin() + std::ptrdiff_t(taken));
  return done;
}

void DecodeWorkers::waitIdle() {
  std::unique_lock lock(mutex_);
  wake_.wait(lock, [this] { return waiting_.empty() && working_ == 0; });
}

void DecodeWorkers::drop() {
  std::lock_guard lock(mutex_);
  ++epoch_;
  for (DecodeJob& job : finished_)
    if (job.surface) SDL_FreeSurface(job.surface);
  finished_.clear();
  waiting_.clear();
}

std::size_t DecodeWorkers::finishedBytes() const {
  std::size_t n = 0;
  std::lock_guard lock(mutex_);
  for (const DecodeJob& j : finished_)
    if (j.surface) n += std::size_t(j.surface->pitch) * std::size_t(j.surface->h);
  return n;
}

void DecodeWorkers::stop() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& t : threads_) t.join();
  threads_.clear();
}

}  // namespace engine
