// A whole frame of the hair level in one process: the Hair scene as shipped (161 mask spots,
// half of them showing the new look, the character, the tools, the coin bar and the menus),
// a tip swept across the spots, 100 running tweens and a coin flight started every quarter
// second from the tip to the coin bar.
//
// BM_LevelLogic runs it without drawing: the frame's logic alone, with the mean of every
// frame, of the frames that start a coin flight and of the others. BM_LevelFrame runs it in a
// drawing process (1280x720 offscreen) and splits each frame into its logic (everything but
// the render phase), its drawing (the render phase: building the draw list, sending it and
// presenting, as the renderer times it) and the wait for the GPU to carry it out (Mesa's
// llvmpipe when offscreen). BM_LevelFrameWhole draws every frame whole, as the renderer did
// before it kept its frame and drew only what changed.
//
//   SDL_VIDEODRIVER=offscreen build/release/level_frame_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include "economy/CoinHandler.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/TextureCache.h"
#include "engine/tween/Tween.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kTweens = 100;
constexpr int kFramesPerCoin = 15;  // a quarter second at 60 frames a second

engine::Runtime::Options options(bool draw) {
  engine::Runtime::Options o;
  o.assetsDir = std::filesystem::path(SALON_SOURCE_DIR) / "assets";
  if (draw) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    o.render = true;
    o.headless = true;
    o.width = 1280;
    o.height = 720;
  }
  return o;
}

struct Level {
  engine::Runtime rt;
  engine::GameObject* tip = nullptr;
  std::vector<engine::GameObject*> spots;
  int frame = 0;

  explicit Level(bool draw) : rt(options(draw)) {
    rt.loadSceneNow("Hair");
    rt.runFrames(90);  // the welcome flights are over, every picture of the scene is loaded
    spots = rt.findAllWithTag("mask");
    // Half the spots show the new look, as in the middle of a step.
    for (std::size_t i = 0; i < spots.size(); i += 2)
      if (auto* m = spots[i]->getComponent<engine::SpriteMask>()) m->setEnabled(true);
    tip = &rt.createObject("SweepTip");
    auto& box = tip->addComponent<engine::BoxCollider2D>();
    box.setSize({0.3f, 0.3f});
    box.setTrigger(true);
    for (int i = 0; i < kTweens; ++i) {
      engine::GameObject& o = rt.createObject("Bobbing" + std::to_string(i));
      o.transform().setPosition({float(i % 10) - 5, -4, 0});
      if (i % 2)
        engine::Tween::moveY(o, -3.5f, 0.7f)
            .ease(engine::Ease::OutSine)
            .loop(engine::Loop::PingPong);
      else
        engine::Tween::scale(o, 1.3f, 0.4f)
            .ease(engine::Ease::OutBounce)
            .loop(engine::Loop::Restart);
    }
    rt.runFrames(60);
  }

  // The tip scrubs back and forth over the hair, where the spots are. True when this frame
  // starts a coin flight.
  bool beforeFrame() {
    ++frame;
    float t = float(frame) / 60.f;
    tip->transform().setPosition({std::sin(t * 1.3f) * 2.4f, 2.2f + std::sin(t * 0.37f) * 1.8f, 0});
    if (frame % kFramesPerCoin != 0) return false;
    if (CoinHandler* coins = CoinHandler::Instance.get().get())
      coins->GenerateCoin(tip->transform());
    return true;
  }
};

double mean(const std::vector<double>& v) {
  double s = 0;
  for (double x : v) s += x;
  return v.empty() ? 0 : s / double(v.size());
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

void BM_LevelLogic(benchmark::State& state) {
  Level level(false);
  std::vector<double> spawn, plain;
  spawn.reserve(1 << 16);
  plain.reserve(1 << 16);
  for (auto _ : state) {
    auto start = Clock::now();
    bool coin = level.beforeFrame();
    level.rt.tick(1 / 60.f);
    double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    state.SetIterationTime(us / 1e6);
    (coin ? spawn : plain).push_back(us);
  }
  std::vector<double> all = plain;
  all.insert(all.end(), spawn.begin(), spawn.end());
  state.counters["mean_us"] = mean(all);
  state.counters["spawn_us"] = mean(spawn);
  state.counters["plain_us"] = mean(plain);
  state.counters["median_us"] = median(all);
  state.counters["objects"] = double(level.rt.findObjectsOfType<engine::Transform>(true).size());
}
BENCHMARK(BM_LevelLogic)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same logic after the caches were filled with other data before every frame, as the
// software GL's drawing of the last frame leaves them: tells how much of the logic's cost in
// a drawing process is memory the frame has to fetch again, with no drawing thread around.
void BM_LevelLogicColdCache(benchmark::State& state) {
  Level level(false);
  // 16 MB: more than every core's own caches together, half the shared one here.
  std::vector<unsigned char> other(16u << 20);
  std::vector<double> spawn, all;
  unsigned char sum = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < other.size(); i += 64)
      sum = static_cast<unsigned char>(sum + ++other[i]);
    auto start = Clock::now();
    bool coin = level.beforeFrame();
    level.rt.tick(1 / 60.f);
    double us = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
    state.SetIterationTime(us / 1e6);
    all.push_back(us);
    if (coin) spawn.push_back(us);
  }
  benchmark::DoNotOptimize(sum);
  state.counters["mean_us"] = mean(all);
  state.counters["spawn_us"] = mean(spawn);
  state.counters["median_us"] = median(all);
}
// Filling the caches costs far more than the frame, so fewer frames are timed.
BENCHMARK(BM_LevelLogicColdCache)->UseManualTime()->Unit(benchmark::kMicrosecond)->MinTime(0.3);

void levelFrame(benchmark::State& state, bool incremental) {
  Level level(true);
  auto* renderer = level.rt.system<engine::Renderer>();
  renderer->setIncremental(incremental);
  renderer->finish();
  std::vector<double> logic, spawn, drawing, waiting, whole;
  double drawnShare = 0, passes = 0;
  long skipped = 0;
  for (auto _ : state) {
    auto start = Clock::now();
    bool coin = level.beforeFrame();
    level.rt.tick(1 / 60.f);
    auto drawn = Clock::now();
    renderer->finish();
    auto done = Clock::now();
    auto us = [](Clock::time_point a, Clock::time_point b) {
      return std::chrono::duration<double, std::micro>(b - a).count();
    };
    state.SetIterationTime(us(start, done) / 1e6);
    const double render = renderer->lastFrame().renderSeconds * 1e6;
    logic.push_back(us(start, drawn) - render);
    if (coin) spawn.push_back(logic.back());
    drawing.push_back(render);
    waiting.push_back(us(drawn, done));
    whole.push_back(us(start, done));
    const auto& f = renderer->lastFrame();
    drawnShare += double(f.drawnPixels) / (1280.0 * 720.0);
    passes += f.passes;
    skipped += f.drawn ? 0 : 1;
  }
  const double frames = double(std::max<std::size_t>(1, whole.size()));
  // Of the window's pixels, the share a frame drew again; the boxes it drew them in; the
  // frames that drew nothing.
  state.counters["drawn_share"] = drawnShare / frames;
  state.counters["passes"] = passes / frames;
  state.counters["skipped_share"] = double(skipped) / frames;
  state.counters["logic_us"] = mean(logic);
  state.counters["spawn_logic_us"] = mean(spawn);
  state.counters["drawing_us"] = mean(drawing);
  state.counters["waiting_us"] = mean(waiting);
  state.counters["median_ms"] = median(whole) / 1000;
  state.counters["worst_ms"] = *std::max_element(whole.begin(), whole.end()) / 1000;
  state.counters["textures"] = double(renderer->textures()->textureCount());
  state.counters["atlas_pages"] = double(renderer->textures()->atlasPages());
  state.counters["sprites"] = renderer->lastFrame().sprites;
  state.counters["masks"] = renderer->lastFrame().masks;
}
void BM_LevelFrame(benchmark::State& state) {
  levelFrame(state, true);
}
BENCHMARK(BM_LevelFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Every frame drawn whole, straight into the window, as before the renderer kept its frame.
void BM_LevelFrameWhole(benchmark::State& state) {
  levelFrame(state, false);
}
BENCHMARK(BM_LevelFrameWhole)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
