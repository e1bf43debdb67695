// The game program: parses the command line, sets up the runtime and runs frames.
#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>

#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "platform/Log.h"
#include "platform/Settings.h"

namespace app {

namespace {
const char* kUsage =
    "usage: salon [options] | salon check-scenes\n"
    "  --headless --frames N          run N frames with no window\n"
    "  --scene NAME                   start at scene NAME\n"
    "  --script FILE                  play the input in FILE (JSON lines)\n"
    "  --screenshot-every K --out DIR write a PNG of the screen every K frames\n"
    "  --data-dir DIR                 persistent data folder\n"
    "  --settings FILE                settings file, over assets/settings.json\n"
    "  --assets DIR                   assets folder (default: the one beside the program)\n"
    "  --stats                        print frame statistics at exit\n";

std::filesystem::path defaultAssets(const char* argv0) {
  // Prefer assets beside the program's source tree (the build knows where that is).
  std::filesystem::path fromSource = std::filesystem::path(SALON_SOURCE_DIR) / "assets";
  if (std::filesystem::exists(fromSource)) return fromSource;
  return std::filesystem::path(argv0).parent_path() / "assets";
}

long peakRssMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) / 1024;
  return 0;
}
}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine cl;
  auto value = [&](std::size_t& i) -> const std::string& {
    if (i + 1 >= args.size()) throw std::invalid_argument(args[i] + " needs a value");
    return args[++i];
  };
  auto number = [&](std::size_t& i) {
    const std::string& v = value(i);
    try {
      std::size_t used = 0;
      int n = std::stoi(v, &used);
      if (used != v.size() || n < 0) throw std::invalid_argument(v);
      return n;
    } catch (const std::exception&) {
      throw std::invalid_argument(args[i - 1] + " needs a whole number, got " + v);
    }
  };
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "check-scenes") cl.checkScenes = true;
    else if (a == "--headless") cl.headless = true;
    else if (a == "--frames") cl.frames = number(i);
    else if (a == "--scene") cl.scene = value(i);
    else if (a == "--script") cl.script = value(i);
    else if (a == "--screenshot-every") cl.screenshotEvery = number(i);
    else if (a == "--out") cl.outDir = value(i);
    else if (a == "--data-dir") cl.dataDir = value(i);
    else if (a == "--settings") cl.settingsFile = value(i);
    else if (a == "--assets") cl.assetsDir = value(i);
    else if (a == "--stats") cl.stats = true;
    else throw std::invalid_argument("unknown option " + a);
  }
  if (cl.screenshotEvery > 0 && cl.outDir.empty())
    throw std::invalid_argument("--screenshot-every needs --out DIR");
  return cl;
}

int run(int argc, char** argv) {
  CommandLine cl;
  try {
    cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "salon: %s\n%s", e.what(), kUsage);
    return 2;
  }
  if (cl.assetsDir.empty()) cl.assetsDir = defaultAssets(argv[0]);

  engine::Runtime::Options options;
  options.assetsDir = cl.assetsDir;
  options.headless = cl.headless || cl.checkScenes;

  if (cl.checkScenes) {
    engine::Runtime rt(options);
    auto errors = rt.checkAll();
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::printf("check-scenes: %zu error%s\n", errors.size(), errors.size() == 1 ? "" : "s");
    return errors.empty() ? 0 : 1;
  }

  if (cl.headless) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
  }
  if (cl.dataDir.empty()) {
    char* pref = SDL_GetPrefPath("TinyBrush", "Salon");
    if (pref) {
      cl.dataDir = pref;
      SDL_free(pref);
    } else {
      cl.dataDir = "salon-data";
    }
  }
  options.dataDir = cl.dataDir;
  options.render = true;
  options.audio = true;

  try {
    engine::Runtime rt(options);
    rt.setSettings(std::make_unique<platform::Settings>(
        platform::Settings::load(cl.assetsDir / "settings.json", cl.settingsFile)));
    rt.loadSceneNow(cl.scene.empty() ? "SplashScene" : cl.scene);

    std::vector<double> frameMs;
    const float dt = 1.f / 60.f;
    int frames = cl.frames.value_or(cl.headless ? 600 : -1);
    for (int f = 0; frames < 0 || f < frames; ++f) {
      if (rt.quitRequested()) break;
      auto start = std::chrono::steady_clock::now();
      rt.tick(dt);
      frameMs.push_back(
          std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    if (cl.stats) {
      std::vector<double> sorted = frameMs;
      std::sort(sorted.begin(), sorted.end());
      double median = sorted.empty() ? 0 : sorted[sorted.size() / 2];
      double worst = sorted.empty() ? 0 : sorted.back();
      std::printf("stats frames=%zu scene=%s median_ms=%.3f worst_ms=%.3f peak_rss_mb=%ld\n",
                  frameMs.size(), rt.sceneName().c_str(), median, worst, peakRssMb());
    }
  } catch (const std::exception& e) {
    platform::log::error("salon: {}", e.what());
    return 1;
  }
  return 0;
}

}  // namespace app
