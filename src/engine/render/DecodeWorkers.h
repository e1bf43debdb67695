// The texture cache's background threads: they decode pictures a later frame or scene wants
// (sharper sizes of pictures that have a stand-in, rasters for the raster cache) while the
// frames go on. Jobs go in with add(); finished ones are taken by the main thread, which
// makes textures of them. A few threads only: the game thread and the GPU's own (a software GL
// uses every core) come first, and background pictures only have to be ready within seconds.
// Threads start on the first job.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/DecodeJob.h"

namespace engine {

class DecodeWorkers {
 public:
  // `decode` runs on the threads, one job at a time each.
  explicit DecodeWorkers(std::function<void(DecodeJob&)> decode) : decode_(std::move(decode)) {}
  ~DecodeWorkers() {
    stop();
    drop();
  }
  DecodeWorkers(const DecodeWorkers&) = delete;
  DecodeWorkers& operator=(const DecodeWorkers&) = delete;

  // Queues the jobs (moved from `jobs`).
  void add(std::vector<DecodeJob>& jobs);
  // The finished jobs, oldest first, holding at most `budgetBytes` of pixels (at least one
  // job whatever its size); every finished job when `all`. A job only for the raster cache is
  // never handed back.
  std::vector<DecodeJob> takeFinished(std::size_t budgetBytes, bool all);
  // Waits until no job is waiting or being decoded.
  void waitIdle();
  // Forgets every waiting and finished job; one being decoded is thrown away when it ends.
  void drop();
  // Bytes of the finished jobs' pixels.
  std::size_t finishedBytes() const;
  // Ends the threads (a job being decoded is finished first); no job is decoded after.
  void stop();

 private:
  void start();
  void work();

  std::function<void(DecodeJob&)> decode_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<DecodeJob> waiting_;
  std::vector<DecodeJob> finished_;
  std::size_t working_ = 0;
  bool stopping_ = false;
  std::uint64_t epoch_ = 0;
  std::vector<std::thread> threads_;
};

}  // namespace engine
