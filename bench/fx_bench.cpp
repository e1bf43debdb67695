// Frame cost of particles and animators: many emitters at a full pool, and many animators
// playing looping clips of a few curves.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/Runtime.h"
#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"

using nlohmann::json;

namespace {

engine::Runtime::Options fxOptions() {
  engine::Runtime::Options o;
  o.assetsDir = std::filesystem::path(SALON_SOURCE_DIR) / "tests" / "fixtures" / "assets_fx";
  return o;
}

void BM_ParticleSystemsAtFullPool(benchmark::State& state) {
  const auto emitters = static_cast<int>(state.range(0));
  engine::Runtime rt(fxOptions());
  json objects = json::array();
  // The settings keep the pool at its limit: 400 particles a second living 1.5 s on average would
  // hold about 600 alive, above the cap of 500. Lowering the rate or the lifetimes can leave the
  // pool partly empty and change what is measured.
  for (int i = 0; i < emitters; ++i)
    objects.push_back({{"name", "Emitter" + std::to_string(i)},
                       {"components",
                        {{{"type", "ParticleSystem"},
                          {"looping", true},
                          {"rateOverTime", 400},
                          {"startLifetime", {1, 2}},
                          {"startSpeed", {1, 3}},
                          {"gravity", 2},
                          {"maxParticles", 500},
                          {"colorOverLifetime", {{"start", "#FFFFFF"}, {"end", "#FFFFFF00"}}},
                          {"shape", {{"radius", 0.5}, {"angle", 60}}}}}}});
  rt.loadSceneDocument({{"objects", objects}}, "bench");
  rt.runFrames(180);  // pools full, particles dying and being replaced every frame
  // Collected once before timing; the loop then calls simulate directly, so the rest of a runtime
  // frame is not in the figure.
  auto systems = rt.findObjectsOfType<engine::ParticleSystem>();
  // Sums the live count after each simulate call, so the items rate follows the particles really
  // alive and not the configured maximum.
  std::int64_t particles = 0;
  for (auto _ : state) {
    for (engine::ParticleSystem* ps : systems) {
      ps->simulate(1 / 60.f);
      particles += ps->particleCount();
    }
  }
  state.SetItemsProcessed(particles);
  // Scales the first emitter's count by the number of emitters, 500 alive in each of 10 giving
  // 5000. front() needs at least one emitter, so the Arg values must stay above zero.
  state.counters["particles"] = static_cast<double>(systems.front()->particleCount()) * emitters;
}
BENCHMARK(BM_ParticleSystemsAtFullPool)->Arg(1)->Arg(10)->Arg(40);

void BM_AnimatorsPlayingLoops(benchmark::State& state) {
  const auto count = static_cast<int>(state.range(0));
  engine::Runtime rt(fxOptions());
  json clip = {
      {"curves",
       {{{"property", "localPosition"},
         {"keys",
          {{{"t", 0}, {"value", {0, 0}}},
           {{"t", 0.5}, {"value", {0, 1}}},
           {{"t", 1}, {"value", {0, 0}}}}}},
        {{"property", "rotation"},
         {"keys", {{{"t", 0}, {"value", -10}}, {{"t", 1}, {"value", 10}}}}},
        {{"property", "scale"},
         {"keys",
          {{{"t", 0}, {"value", 1}}, {{"t", 0.5}, {"value", 1.2}}, {{"t", 1}, {"value", 1}}}}}}}};
  // Both states play the same clip, so the curve work is alike whichever one is active. No call
  // here changes Open, so its value stays put during the timed updates.
  json animator = {
      {"type", "Animator"},
      {"parameters", {{{"name", "Open"}}}},
      {"states",
       {{{"name", "Idle"}, {"loop", true}, {"clip", clip}},
        {{"name", "Opened"}, {"loop", true}, {"clip", clip}}}},
      {"transitions",
       {{{"to", "Opened"}, {"conditions", {{{"parameter", "Open"}, {"value", true}}}}},
        {{"to", "Idle"}, {"conditions", {{{"parameter", "Open"}, {"value", false}}}}}}}};
  json objects = json::array();
  for (int i = 0; i < count; ++i)
    objects.push_back({{"name", "Bobbing" + std::to_string(i)}, {"components", {animator}}});
  rt.loadSceneDocument({{"objects", objects}}, "bench");
  rt.runFrames(2);
  auto animators = rt.findObjectsOfType<engine::Animator>();
  // Updates the animators directly, without ticking the runtime, to time them alone.
  for (auto _ : state)
    for (engine::Animator* a : animators) a->update(1 / 60.f);
  // One item is one animator updated once: 1,000 iterations over 200 animators count as 200,000
  // items, which makes the rates of the two Arg sizes comparable.
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * count);
}
BENCHMARK(BM_AnimatorsPlayingLoops)->Arg(10)->Arg(200);

}  // namespace

BENCHMARK_MAIN();
