// How long the end-of-frame preference commit takes on a real file, for a typical frame that
// changed ten keys and for the common frame that changed nothing; and the worst commit of a long
// run of such frames, in which the store's log fills up and is checkpointed (run it under
// bench/slow_sync.c to see what a slow sync does to it: bench/slow_sync_bench.sh).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "platform/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// Under the working folder rather than /tmp, which may be memory-backed and flatter the numbers.
fs::path scratchFile(const char* name) {
  const fs::path dir = fs::current_path() / "store-bench" / std::to_string(getpid());
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir / name;
}

void removeScratch(const fs::path& file) {
  std::error_code ec;
  fs::remove_all(file.parent_path(), ec);
  fs::remove(file.parent_path().parent_path(), ec);  // only goes once no other run is using it
}

void commitFrame(benchmark::State& state) {
  const fs::path file = scratchFile("frame.db");
  {
    auto store = platform::PreferenceStore::open(file);
    int frame = 0;
    for (auto _ : state) {
      ++frame;
      for (int k = 0; k < 4; ++k) store->setInt("int" + std::to_string(k), frame + k);
      for (int k = 0; k < 3; ++k)
        store->setFloat("float" + std::to_string(k), static_cast<float>(frame) * 0.25f + k);
      for (int k = 0; k < 3; ++k)
        store->setString("text" + std::to_string(k), "outfit " + std::to_string(frame));
      store->commit();
    }
    state.SetItemsProcessed(state.iterations() * 10);
  }
  removeScratch(file);
}
BENCHMARK(commitFrame)->Name("commit/10 changed keys");

void commitUnchanged(benchmark::State& state) {
  const fs::path file = scratchFile("idle.db");
  {
    auto store = platform::PreferenceStore::open(file);
    for (int k = 0; k < 100; ++k) store->setInt("key" + std::to_string(k), k);
    store->commit();
    for (auto _ : state) store->commit();
  }
  removeScratch(file);
}
BENCHMARK(commitUnchanged)->Name("commit/nothing changed");

// 3000 frames of ten changed keys: the log passes its checkpoint limit a few times.
void commitWorst(benchmark::State& state) {
  const fs::path file = scratchFile("long.db");
  double worst = 0, sum = 0;
  long frames = 0;
  {
    auto store = platform::PreferenceStore::open(file);
    for (auto _ : state) {
      for (int frame = 0; frame < 3000; ++frame, ++frames) {
        for (int k = 0; k < 10; ++k)
          store->setString("text" + std::to_string(k), std::string(200, char('a' + frame % 26)));
        const auto start = std::chrono::steady_clock::now();
        store->commit();
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        worst = std::max(worst, ms);
        sum += ms;
      }
    }
  }
  state.counters["worst_ms"] = worst;
  state.counters["mean_us"] = frames ? sum * 1000 / double(frames) : 0;
  removeScratch(file);
}
BENCHMARK(commitWorst)
    ->Name("commit/3000 frames, worst")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
