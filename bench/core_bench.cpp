// Cost of the runtime core: behaviour updates, running routines and delayed calls per frame,
// and loading and unloading scenes of many roots.
#include <benchmark/benchmark.h>

#include "engine/Behaviour.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  float angle = 0;
  int ticks = 0;
  // Binds the string "Tick" to the method; BM_FullFrame passes the same string to invokeRepeating,
  // so the two spellings must agree.
  void methods(engine::Methods& m) override { m("Tick", &Spinner::Tick); }
  void Tick() { ++ticks; }
  // Never returns, so a started routine lasts for the whole run, suspended between wake-ups 0.1 s
  // apart, about six ticks of 1/60 s.
  engine::Routine Loop() {
    for (;;) {
      co_await engine::wait(0.1f);
      angle += 1;
    }
  }

 protected:
  void Update() override { angle += engine::Time::deltaTime(); }
};

engine::Runtime::Options options() {
  engine::Runtime::Options o;
  o.assetsDir = std::filesystem::path(SALON_SOURCE_DIR) / "tests" / "fixtures" / "assets_core";
  return o;
}

void BM_UpdateOnly(benchmark::State& state) {
  engine::Runtime rt(options());
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) rt.createObject("o").addComponent<Spinner>();
  // Ticked once outside the loop to keep first-frame work out of the timing.
  rt.tick(1 / 60.f);
  for (auto _ : state) rt.tick(1 / 60.f);
  // kIsRate divides the number of updates by the elapsed time and kInvert turns that into time per
  // update: 1,000 behaviours in a 50 microsecond frame give 50 ns.
  state.counters["ns_per_behaviour"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_UpdateOnly)->Arg(1000);

// 1,000 objects with Update, 500 running routines and 200 repeating delayed calls.
void BM_FullFrame(benchmark::State& state) {
  engine::Runtime rt(options());
  std::vector<Spinner*> spinners;
  for (int i = 0; i < 1000; ++i) spinners.push_back(&rt.createObject("o").addComponent<Spinner>());
  // Indices 0 to 499 get a routine, 500 to 699 a repeating call and 700 to 999 just their Update,
  // so no object carries both extra loads.
  for (int i = 0; i < 500; ++i) spinners[i]->startRoutine(spinners[i]->Loop());
  for (int i = 0; i < 200; ++i) spinners[500 + i]->invokeRepeating("Tick", 0.05f, 0.05f);
  rt.tick(1 / 60.f);
  for (auto _ : state) rt.tick(1 / 60.f);
  state.counters["routines"] = static_cast<double>(rt.runningRoutineCount());
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMicrosecond);

// Loading a scene of N roots over the last one, then unloading it: linear in N.
void BM_SceneRoots(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  nlohmann::json doc = {{"objects", nlohmann::json::array()}};
  for (int i = 0; i < n; ++i) doc["objects"].push_back({{"name", "R" + std::to_string(i)}});
  const nlohmann::json empty = {{"objects", nlohmann::json::array()}};
  engine::Runtime rt(options());
  for (auto _ : state) {
    rt.loadSceneDocument(doc, "Many", "scenes/Many.json");
    rt.loadSceneDocument(empty, "Empty", "scenes/Empty.json");
  }
  // An iteration counts n roots once but covers both their load and their unload. With linear cost
  // the figure stays about level from 10,000 to 200,000 roots.
  state.counters["ns_per_root"] =
      benchmark::Counter(static_cast<double>(n) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SceneRoots)->Arg(10000)->Arg(50000)->Arg(200000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
