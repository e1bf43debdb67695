// Frame cost of drawing a busy salon screen at 1280x720 offscreen: the layered character on
// the salon background, 161 mask spots over the hair with the new look revealed through them,
// 30 UI images, 10 texts and 2 particle systems. The spots are half on (a tool at work), all on
// and still (the rest after a finished tool), or all on with one switched every frame (the
// worst case for reusing the composed masks); and the cost of loading that scene into a fresh
// renderer, picture decoding included.
//
//   SDL_VIDEODRIVER=offscreen build/release/render_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"

using nlohmann::json;

namespace {

engine::Runtime::Options drawing() {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  engine::Runtime::Options o;
  o.assetsDir = std::filesystem::path(SALON_SOURCE_DIR) / "assets";
  o.render = true;
  o.headless = true;
  o.width = 1280;
  o.height = 720;
  return o;
}

json sprite(const std::string& name, const std::string& art, int order, json extra = {}) {
  json c = {{"type", "SpriteRenderer"}, {"sprite", "art/" + art}, {"sortingOrder", order}};
  for (auto& [k, v] : extra.items()) c[k] = v;
  return {{"name", name}, {"components", json::array({c})}};
}

json uiItem(const std::string& name, json rect, json components, json children = json::array()) {
  components.insert(components.begin(), rect);
  return {{"name", name}, {"components", components}, {"children", children}};
}

json rect(float x, float y, float w, float h) {
  return {{"type", "UiRect"}, {"anchoredPosition", {x, y}}, {"sizeDelta", {w, h}}};
}

json particles(const std::string& name, float x) {
  return {{"name", name},
          {"transform", {{"position", {x, -2, 0}}}},
          {"components", json::array({{{"type", "ParticleSystem"},
                                       {"looping", true},
                                       {"startLifetime", {0.8, 1.2}},
                                       {"startSpeed", {1, 2}},
                                       {"startSize", {0.15, 0.3}},
                                       {"rateOverTime", 60},
                                       {"maxParticles", 100},
                                       {"gravity", 1},
                                       {"sprite", "art/sparkle.svg"},
                                       {"sortingOrder", 50}}})}};
}

enum class Spots { Half, All, AllOneToggling };

json busyScene(Spots spots = Spots::Half) {
  json objects = json::array();
  objects.push_back(sprite("Background", "background_salon.svg", -10, {{"size", {17.7778, 10}}}));

  json character = {{"name", "Character"},
                    {"transform", {{"position", {0, -0.6, 0}}, {"scale", {0.9, 0.9, 1}}}},
                    {"children", json::array()}};
  const char* layers[] = {"hair_back_long", "char_body", "char_head",      "char_eyes_open",
                          "char_brows",     "char_lips", "hair_front_long"};
  int order = 0;
  for (const char* layer : layers)
    character["children"].push_back(sprite(layer, std::string(layer) + ".svg", order++));
  character["children"].push_back(sprite("NewLook", "hair_front_short.svg", order++,
                                         {{"maskInteraction", "VisibleInsideMask"}}));
  // 161 spots over the hair region (23 x 7), every other one on or all of them.
  for (int i = 0; i < 161; ++i) {
    float x = -2.7f + float(i % 23) * 0.245f, y = 0.9f + float(i / 23) * 0.5f;
    character["children"].push_back(
        {{"name", "Spot" + std::to_string(i)},
         {"tag", "mask"},
         {"transform", {{"position", {x, y, 0}}}},
         {"components", json::array({{{"type", "SpriteMask"},
                                      {"sprite", "art/particle_dot.svg"},
                                      {"size", {0.5, 0.5}},
                                      {"enabled", spots != Spots::Half || i % 2 == 0}}})}});
  }
  objects.push_back(character);
  objects.push_back(particles("SparklesLeft", -3));
  objects.push_back(particles("SparklesRight", 3));

  json canvas = {{"name", "Canvas"},
                 {"components", json::array({{{"type", "Canvas"}}})},
                 {"children", json::array()}};
  // 10 buttons with an icon each (20 images), 10 coins (10 images) with a count each (texts).
  for (int i = 0; i < 10; ++i) {
    float x = -860 + float(i) * 190;
    canvas["children"].push_back(
        uiItem("Button" + std::to_string(i), rect(x, -420, 160, 160),
               json::array({{{"type", "Image"}, {"sprite", "art/button_round_pink.svg"}},
                            {{"type", "Button"}}}),
               json::array({uiItem("Icon", rect(0, 6, 96, 96),
                                   json::array({{{"type", "Image"},
                                                 {"sprite", "art/icon_play.svg"},
                                                 {"raycastTarget", false}}}))})));
    canvas["children"].push_back(uiItem(
        "Coin" + std::to_string(i), rect(x, 420, 90, 90),
        json::array({{{"type", "Image"}, {"sprite", "art/coin.svg"}}}),
        json::array({uiItem(
            "Count", rect(0, -70, 160, 60),
            json::array(
                {{{"type", "Text"}, {"text", std::to_string(100 + i * 7)}, {"fontSize", 44}}}))})));
  }
  objects.push_back(canvas);
  return {{"objects", objects}};
}

// Makes the GPU (Mesa's llvmpipe when offscreen) finish the frame, so the figure holds the
// drawing itself and not only the commands that ask for it.
void finishDrawing(engine::Runtime& rt) {
  rt.system<engine::Renderer>()->finish();
}

void busyFrames(benchmark::State& state, bool finish, Spots spots = Spots::Half) {
  engine::Runtime rt(drawing());
  rt.loadSceneDocument(busyScene(spots), "busy");
  rt.runFrames(30);   // textures loaded, particles flowing
  finishDrawing(rt);  // so that the first timed frame does not carry the warm-up's drawing
  engine::SpriteMask* toggled = nullptr;
  if (spots == Spots::AllOneToggling)
    toggled = rt.findByPath("Character/Spot80")->getComponent<engine::SpriteMask>();
  std::vector<double> ms;
  ms.reserve(4096);
  int masksComposed = 0, runsRedrawn = 0;
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    if (toggled) toggled->setEnabled(!toggled->enabled());
    rt.tick(1 / 60.f);
    if (finish) finishDrawing(rt);
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Untimed, the GPU's share is still carried out: a software GL left to pile up frames
    // (the offscreen present does not flush) would draw them all inside some later frame.
    if (!finish) finishDrawing(rt);
    state.SetIterationTime(t);
    ms.push_back(t * 1000);
    const auto& f = rt.system<engine::Renderer>()->lastFrame();
    masksComposed += f.masksComposed;
    runsRedrawn += f.maskedRunsRedrawn;
  }
  std::sort(ms.begin(), ms.end());
  const auto& f = rt.system<engine::Renderer>()->lastFrame();
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
  state.counters["sprites"] = f.sprites;
  state.counters["masks"] = f.masks;
  state.counters["particles"] = f.particles;
  state.counters["ui_items"] = f.uiItems;
  // Share of frames that composed the masks again, and masked runs composed again per frame.
  state.counters["mask_redraws"] = double(masksComposed) / double(ms.size());
  state.counters["run_redraws"] = double(runsRedrawn) / double(ms.size());
}

// A whole frame: update, drawing and the GPU's work.
void BM_BusyFrame(benchmark::State& state) {
  busyFrames(state, true);
}
BENCHMARK(BM_BusyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The rest after a finished tool: every spot on and nothing about the masks changing.
void BM_BusyFrameAllSpots(benchmark::State& state) {
  busyFrames(state, true, Spots::All);
}
BENCHMARK(BM_BusyFrameAllSpots)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Every spot on and one of them switched every frame, so the masks are composed every frame.
void BM_BusyFrameOneSpotToggling(benchmark::State& state) {
  busyFrames(state, true, Spots::AllOneToggling);
}
BENCHMARK(BM_BusyFrameOneSpotToggling)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

// The game thread's share only: what a frame costs the CPU when a real GPU draws.
void BM_BusyFrameSubmit(benchmark::State& state) {
  busyFrames(state, false);
}
BENCHMARK(BM_BusyFrameSubmit)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A fresh renderer each time: the scene is built and its first frame drawn, which decodes
// every picture and renders every text.
void BM_SceneLoadCold(benchmark::State& state) {
  std::vector<double> ms;
  for (auto _ : state) {
    engine::Runtime rt(drawing());
    json doc = busyScene();
    auto start = std::chrono::steady_clock::now();
    rt.loadSceneDocument(doc, "busy");
    rt.tick(1 / 60.f);
    finishDrawing(rt);
    double t = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(t);
    ms.push_back(t * 1000);
  }
  std::sort(ms.begin(), ms.end());
  state.counters["median_ms"] = ms[ms.size() / 2];
  state.counters["worst_ms"] = ms.back();
}
BENCHMARK(BM_SceneLoadCold)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
