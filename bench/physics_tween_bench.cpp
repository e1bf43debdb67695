// One frame of a painting activity without drawing: a grid of 161 trigger mask spots, a
// brush tip swept across them by hand, and 100 running tweens. The frame's budget for
// physics, contacts and tweens together is 100 microseconds.
#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

// Counts what a mask spot hears, as the game's spots do before revealing themselves.
class BenchSpot : public engine::Behaviour {
 public:
  int touches = 0;

 protected:
  void OnTriggerEnter2D(engine::Collider2D&) override { ++touches; }
  void OnTriggerExit2D(engine::Collider2D&) override {}
};

constexpr int kColumns = 23, kRows = 7;  // 161 spots
constexpr int kTweens = 100;
constexpr float kSpacing = 0.5f;

engine::Runtime::Options options() {
  engine::Runtime::Options o;
  o.assetsDir = SALON_SOURCE_DIR "/tests/fixtures";
  return o;
}

struct Scene {
  engine::Runtime rt{options()};
  engine::GameObject* tip = nullptr;
  int spotTouches = 0;
  std::vector<BenchSpot*> spots;

  Scene() {
    engine::GameObject& grid = rt.createObject("Grid");
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kColumns; ++c) {
        engine::GameObject& spot = rt.createObject("Spot", &grid.transform());
        spot.transform().setLocalPosition({(static_cast<float>(c) - kColumns / 2) * kSpacing,
                                           (static_cast<float>(r) - kRows / 2) * kSpacing, 0});
        auto& box = spot.addComponent<engine::BoxCollider2D>();
        box.setSize({0.45f, 0.45f});
        box.setTrigger(true);
        spots.push_back(&spot.addComponent<BenchSpot>());
      }
    tip = &rt.createObject("BrushTip");
    auto& tipBox = tip->addComponent<engine::BoxCollider2D>();
    tipBox.setSize({0.3f, 0.3f});
    tipBox.setTrigger(true);
    for (int i = 0; i < kTweens; ++i) {
      engine::GameObject& sparkle = rt.createObject("Sparkle");
      sparkle.transform().setPosition({static_cast<float>(i % 10) - 5, 4, 0});
      if (i % 2)
        engine::Tween::moveY(sparkle, 4.5f, 0.7f)
            .ease(engine::Ease::OutSine)
            .loop(engine::Loop::PingPong);
      else
        engine::Tween::scale(sparkle, 1.3f, 0.4f)
            .ease(engine::Ease::OutBounce)
            .loop(engine::Loop::Restart);
    }
    rt.runFrames(60);  // past the first frame's body building
  }

  // The tip goes back and forth along the rows, like a child scrubbing the picture.
  void brushTo(int frame) {
    float t = static_cast<float>(frame) / 60.f;
    float x = std::sin(t * 1.3f) * kColumns * kSpacing / 2;
    float y = std::sin(t * 0.37f) * kRows * kSpacing / 2;
    tip->transform().setPosition({x, y, 0});
  }
};

void BM_PaintingFrame(benchmark::State& state) {
  Scene scene;
  int frame = 0;
  for (auto _ : state) {
    scene.brushTo(++frame);
    scene.rt.tick(1.f / 60.f);
  }
  int touches = 0;
  for (BenchSpot* s : scene.spots) touches += s->touches;
  state.counters["spot_enters_per_frame"] =
      benchmark::Counter(static_cast<double>(touches) / static_cast<double>(frame));
  state.counters["tweens"] =
      static_cast<double>(scene.rt.system<engine::TweenSystem>()->runningCount());
}
BENCHMARK(BM_PaintingFrame)->Unit(benchmark::kMicrosecond);

// The same frame with the tip flung across the whole grid every frame (sub-stepped).
void BM_PaintingFrameFling(benchmark::State& state) {
  Scene scene;
  int frame = 0;
  const float reach = kColumns * kSpacing / 2;
  for (auto _ : state) {
    float x = (++frame % 2) ? -reach : reach;
    scene.tip->transform().setPosition({x, 0, 0});
    scene.rt.tick(1.f / 60.f);
  }
  state.counters["substeps"] = scene.rt.system<engine::PhysicsSystem>()->flatWorld().lastSubsteps();
}
BENCHMARK(BM_PaintingFrameFling)->Unit(benchmark::kMicrosecond);

// One easing evaluated at 1000 points: the curves as the tweens run them, and tweeny's own
// equations (sinf, cosf, powf) they follow.
template <float (*Curve)(engine::Ease, float)>
void easeThousand(benchmark::State& state, engine::Ease ease) {
  for (auto _ : state) {
    float sum = 0;
    for (int i = 0; i < 1000; ++i) sum += Curve(ease, float(i) * 0.000999f);
    benchmark::DoNotOptimize(sum);
  }
}
void BM_EaseOutSine(benchmark::State& s) {
  easeThousand<engine::evaluate>(s, engine::Ease::OutSine);
}
void BM_EaseOutSineExact(benchmark::State& s) {
  easeThousand<engine::exactEvaluate>(s, engine::Ease::OutSine);
}
void BM_EaseOutElastic(benchmark::State& s) {
  easeThousand<engine::evaluate>(s, engine::Ease::OutElastic);
}
void BM_EaseOutElasticExact(benchmark::State& s) {
  easeThousand<engine::exactEvaluate>(s, engine::Ease::OutElastic);
}
BENCHMARK(BM_EaseOutSine);
BENCHMARK(BM_EaseOutSineExact);
BENCHMARK(BM_EaseOutElastic);
BENCHMARK(BM_EaseOutElasticExact);

}  // namespace

BENCHMARK_MAIN();
