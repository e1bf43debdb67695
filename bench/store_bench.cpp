// How long the end-of-frame preference commit takes on a real file, for a typical frame that
// changed ten keys and for the common frame that changed nothing.
#include <benchmark/benchmark.h>
#include <unistd.h>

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

}  // namespace

BENCHMARK_MAIN();
