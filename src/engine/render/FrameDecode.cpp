// The frame's decoding, shared out over the cores.
#include "engine/render/FrameDecode.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "engine/render/ArtInfo.h"
#include "engine/render/SvgBands.h"

namespace engine {

void FrameDecode::decodeAll(const PictureDecoder& decoder, std::vector<DecodeJob>& jobs,
                            const std::vector<Vec2>& natural) {
  // Decoding is pure CPU work on private data; only the upload needs the renderer.
  const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
  struct Split {
    std::vector<SvgBands::Band> bands;
    SDL_Surface* whole = nullptr;
    std::atomic<int> left{0};
    std::atomic<bool> failed{false};
  };
  struct Task {
    std::size_t job;
    int band;  // -1: the whole picture
    double cost;
  };
  std::vector<std::unique_ptr<Split>> splits(jobs.size());
  std::vector<Task> tasks;
  for (std::size_t i = 0; i < jobs.size(); ++i) {
    DecodeJob& j = jobs[i];
    const Vec2 size = i < natural.size() ? natural[i] : Vec2{};
    const double wide = j.width > 0 ? double(j.width) : double(size.x);
    const double pixels = size.x > 0 ? wide * wide * double(size.y / size.x) : 0;
    if (cores > 1 && j.bytes && ArtInfo::isSvg(j.asset) && !decoder.kept(j)) {
      // Half the cores at most: the frame's other pictures want theirs.
      std::vector<SvgBands::Band> bands = SvgBands::split(*j.bytes, j.width, cores / 2);
      const SDL_Point whole = SvgBands::wholeSize(*j.bytes, j.width);
      SDL_Surface* surface = bands.empty() ? nullptr
                                           : SDL_CreateRGBSurfaceWithFormat(
                                                 0, whole.x, whole.y, 32, SDL_PIXELFORMAT_ABGR8888);
      if (surface) {
        auto split = std::make_unique<Split>();
        split->whole = surface;
        split->left = int(bands.size());
        for (std::size_t b = 0; b < bands.size(); ++b)
          tasks.push_back({i, int(b), double(bands[b].bottom - bands[b].top) * double(whole.x)});
        split->bands = std::move(bands);
        splits[i] = std::move(split);
        continue;
      }
    }
    tasks.push_back({i, -1, pixels});
  }
  // The dearest first, so that no core is left with a large picture at the end.
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const Task& a, const Task& b) { return a.cost > b.cost; });

  auto run = [&](const Task& t) {
    DecodeJob& j = jobs[t.job];
    if (t.band < 0) {
      decoder.decode(j);
      return;
    }
    Split& split = *splits[t.job];
    const SvgBands::Band& band = split.bands[std::size_t(t.band)];
    std::string error;
    SDL_Surface* raster = PictureDecoder::decodeBytes(band.document, j.asset, j.width, true, error);
    if (!raster || !SvgBands::place(band, *raster, *split.whole)) split.failed = true;
    if (raster) SDL_FreeSurface(raster);
    if (--split.left > 0) return;
    // The last band in: the picture is whole (or, should a band have failed, rasterised
    // whole the ordinary way, so that a part is never missing).
    if (split.failed) {
      SDL_FreeSurface(split.whole);
      decoder.decode(j);
      return;
    }
    decoder.adopt(j, split.whole);
  };
  std::atomic<std::size_t> next{0};
  auto work = [&] {
    for (std::size_t i = next++; i < tasks.size(); i = next++) run(tasks[i]);
  };
  const std::size_t workers = std::min(tasks.size(), std::size_t(cores));
  std::vector<std::thread> threads;
  threads.reserve(workers > 0 ? workers - 1 : 0);
  for (std::size_t w = 1; w < workers; ++w)
    threads.emplace_back([&work] {
      work();
      // SDL keeps a failed decode's error text in storage of the calling thread, which it
      // never frees for threads that are not its own.
      SDL_TLSCleanup();
    });
  work();
  for (auto& t : threads) t.join();
}

}  // namespace engine
