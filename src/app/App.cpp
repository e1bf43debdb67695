// The game program: parses the command line, sets up the runtime and runs the main loop:
// window events (close, resize, F11 full screen, focus and minimising pause the game), the
// mouse and Escape as finger and back key, scripted play, screenshots and frame statistics.
// In a window frames follow vsync (or real time); headless runs as fast as it can at a fixed
// 1/60 s step.
#include "app/App.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/FrameStats.h"
#include "app/ScriptPlayer.h"
#include "app/Version.h"
#include "diagnostics/DesktopShareSheet.h"
#include "engine/ComponentCatalog.h"
#include "engine/Runtime.h"
#include "engine/SceneLoader.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "platform/Log.h"
#include "platform/ParentalGate.h"
#include "platform/RawFile.h"
#include "platform/ShareSheet.h"
#include "shell/DrawnParentalGate.h"

namespace app {

namespace {
const char* kUsage =
    "usage: salon [options] | salon check-scenes [--assets DIR] | salon list-components\n"
    "  --headless --frames N          run N frames with no window\n"
    "  --scene NAME                   start at scene NAME\n"
    "  --script FILE                  play the input in FILE (JSON lines)\n"
    "  --screenshot-every K --out DIR write a PNG of the screen every K frames\n"
    "  --data-dir DIR                 persistent data folder\n"
    "  --settings FILE                settings file, over assets/settings.json\n"
    "  --assets DIR                   assets folder (default: the one beside the program)\n"
    "  --stats                        print frame statistics at exit\n"
    "  --help                         print this text\n"
    "  --version                      print the version\n"
    "Settings come from assets/settings.json, then --settings FILE, then SALON_* variables;\n"
    "SALON_LOG=debug|info|error|off sets the log level. See docs/command-line.md.\n";

// The assets beside the program: <program folder>/assets (the build folder, a flat install)
// or <program folder>/../share/salon/assets (installed under a prefix). On Android they are
// inside the package, where SDL reads relative paths: the root is empty.
std::optional<std::filesystem::path> assetsBesideProgram(std::vector<std::string>& lookedIn) {
#if defined(__ANDROID__)
  return std::filesystem::path();
#else
  char* base = SDL_GetBasePath();
  if (!base) {
    lookedIn.push_back(std::string("(the program's folder is unknown: ") + SDL_GetError() + ")");
    return std::nullopt;
  }
  const std::filesystem::path folder(base);
  SDL_free(base);
  for (const auto& candidate :
       {folder / "assets", folder.parent_path().parent_path() / "share" / "salon" / "assets"}) {
    const auto found = candidate.lexically_normal();
    if (platform::RawFile::exists((found / "settings.json").string())) return found;
    lookedIn.push_back(found.string());
  }
  return std::nullopt;
#endif
}

// Seconds the program keeps running after a script's last event (unless --frames is given).
constexpr double kScriptTail = 2.0;
constexpr double kFixedStep = 1.0 / 60.0;
// A window frame never advances the game by more than this (after a stall or a breakpoint).
constexpr double kLongestStep = 0.1;

// What the window tells the game: focus and minimising pause it, closing quits it.
class WindowEvents {
 public:
  WindowEvents(engine::Runtime& rt, bool headless) : rt_(rt), headless_(headless) {
    renderer_ = rt.system<engine::Renderer>();
    input_ = rt.system<engine::Input>();
  }

  void poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
  }
  bool paused() const { return paused_; }

 private:
  void handle(const SDL_Event& e) {
    switch (e.type) {
      case SDL_QUIT:
      case SDL_APP_TERMINATING:
        rt_.quit();
        return;
      case SDL_APP_WILLENTERBACKGROUND:
        setAway(true, minimised_);
        return;
      case SDL_APP_DIDENTERFOREGROUND:
        setAway(false, false);
        return;
      case SDL_WINDOWEVENT:
        window(e.window);
        return;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat && renderer_) {
          renderer_->setFullscreen(!renderer_->fullscreen());
          return;
        }
        break;
      default:
        break;
    }
    if (input_) input_->pushSdlEvent(e);
  }

  void window(const SDL_WindowEvent& w) {
    switch (w.event) {
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESIZED:
        if (renderer_) renderer_->syncWindowSize();
        break;
      case SDL_WINDOWEVENT_FOCUS_LOST:
        setAway(true, minimised_);
        break;
      case SDL_WINDOWEVENT_FOCUS_GAINED:
        setAway(false, minimised_);
        break;
      case SDL_WINDOWEVENT_MINIMIZED:
        setAway(unfocused_, true);
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        setAway(unfocused_, false);
        break;
      case SDL_WINDOWEVENT_CLOSE:
        rt_.quit();
        break;
      default:
        break;
    }
  }

  void setAway(bool unfocused, bool minimised) {
    // A headless run has no one to look away; it never pauses.
    if (headless_) return;
    unfocused_ = unfocused;
    minimised_ = minimised;
    bool away = unfocused_ || minimised_;
    if (away == paused_) return;
    paused_ = away;
    rt_.pause(away);
  }

  engine::Runtime& rt_;
  engine::Renderer* renderer_ = nullptr;
  engine::Input* input_ = nullptr;
  bool headless_;
  bool unfocused_ = false, minimised_ = false, paused_ = false;
};

std::filesystem::path shotName(const std::filesystem::path& dir, long frame) {
  char name[32];
  std::snprintf(name, sizeof name, "frame_%06ld.png", frame);
  return dir / name;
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
    if (a == "check-scenes")
      cl.checkScenes = true;
    else if (a == "list-components")
      cl.listComponents = true;
    else if (a == "--headless")
      cl.headless = true;
    else if (a == "--frames")
      cl.frames = number(i);
    else if (a == "--scene")
      cl.scene = value(i);
    else if (a == "--script")
      cl.script = value(i);
    else if (a == "--screenshot-every")
      cl.screenshotEvery = number(i);
    else if (a == "--out")
      cl.outDir = value(i);
    else if (a == "--data-dir")
      cl.dataDir = value(i);
    else if (a == "--settings")
      cl.settingsFile = value(i);
    else if (a == "--assets")
      cl.assetsDir = value(i);
    else if (a == "--stats")
      cl.stats = true;
    else if (a == "--help" || a == "-h")
      cl.help = true;
    else if (a == "--version")
      cl.version = true;
    else
      throw std::invalid_argument("unknown option " + a);
  }
  if (cl.screenshotEvery > 0 && cl.outDir.empty())
    throw std::invalid_argument("--screenshot-every needs --out DIR");
  return cl;
}

int run(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures are decoded into buffers of megabytes on several threads. glibc would start
  // keeping such buffers in its heaps once a few have been freed, so memory a scene's art used
  // stays taken after the scene; a fixed threshold hands every one back when it is freed.
  mallopt(M_MMAP_THRESHOLD, 1 << 20);
#endif
  CommandLine cl;
  try {
    cl = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "salon: %s\n%s", e.what(), kUsage);
    return 2;
  }
  if (cl.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (cl.version) {
    std::printf("salon %s\n", kVersion);
    return 0;
  }
  // The Android back key arrives as a key press (SDLK_AC_BACK) instead of closing the activity;
  // each scene decides what it does.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  if (cl.assetsDir.empty()) {
    std::vector<std::string> lookedIn;
    auto found = assetsBesideProgram(lookedIn);
    if (!found) {
      std::string where;
      for (const auto& place : lookedIn) where += "\n  " + place;
      std::fprintf(stderr,
                   "salon: no assets folder beside the program; looked in:%s\n"
                   "Give one with --assets DIR.\n",
                   where.c_str());
      return 1;
    }
    cl.assetsDir = *found;
  }

  engine::Runtime::Options options;
  options.assetsDir = cl.assetsDir;
  options.headless = cl.headless || cl.checkScenes || cl.listComponents;

  if (cl.listComponents) {
    // Components may look for the runtime as they are made; one without a scene is enough.
    engine::Runtime rt(options);
    std::fputs(engine::componentCatalogMarkdown().c_str(), stdout);
    return 0;
  }

  if (cl.checkScenes) {
    engine::Runtime rt(options);
    auto errors = rt.checkAll();
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    std::printf("check-scenes: %zu error%s\n", errors.size(), errors.size() == 1 ? "" : "s");
    return errors.empty() ? 0 : 1;
  }

  std::optional<ScriptPlayer> script;
  if (!cl.script.empty()) {
    try {
      script = ScriptPlayer::load(cl.script);
    } catch (const ScriptError& e) {
      for (const auto& line : e.errors) std::fprintf(stderr, "%s\n", line.c_str());
      return 2;
    }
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
  options.settingsFile = cl.settingsFile;
  options.render = true;
  options.audio = true;

  // Every way out of the game passes the gate the game draws; the desktop has no share sheet of
  // its own, so the game draws that too.
  DrawnParentalGate gate;
  DesktopShareSheet shareSheet;
  platform::ParentalGate::setBackend(&gate);
  platform::ShareSheet::setBackend(&shareSheet);
  struct Uninstall {
    ~Uninstall() {
      platform::ParentalGate::setBackend(nullptr);
      platform::ShareSheet::setBackend(nullptr);
    }
  } uninstall;

  try {
    engine::Runtime rt(options);
    rt.loadSceneNow(cl.scene.empty() ? "SplashScene" : cl.scene);
    auto* renderer = rt.system<engine::Renderer>();
    auto* input = rt.system<engine::Input>();
    WindowEvents events(rt, cl.headless);

    // Without --frames: a script runs until its tail is over, a headless run 600 frames, a
    // window until it is closed.
    const long limit = cl.frames ? long(*cl.frames) : (script || !cl.headless ? -1 : 600);
    bool vsync = false;
    if (renderer && renderer->sdlRenderer()) {
      SDL_RendererInfo info;
      vsync = SDL_GetRendererInfo(renderer->sdlRenderer(), &info) == 0 &&
              (info.flags & SDL_RENDERER_PRESENTVSYNC);
    }
    using Clock = std::chrono::steady_clock;
    FrameStats stats;
    long frame = 0, lastShot = -1;
    auto screenshot = [&] {
      if (cl.screenshotEvery <= 0 || !renderer || lastShot == frame) return;
      renderer->savePng(shotName(cl.outDir, frame));
      lastShot = frame;
    };
    auto previous = Clock::now();
    while (!rt.quitRequested()) {
      if (limit >= 0 && frame >= limit) break;
      if (script && !cl.frames && script->finished() &&
          rt.time() >= script->lastEventTime() + kScriptTail)
        break;
      events.poll();
      if (rt.quitRequested()) break;
      if (events.paused()) {
        SDL_WaitEventTimeout(nullptr, 100);
        previous = Clock::now();
        continue;
      }
      const auto start = Clock::now();
      double dt = kFixedStep;
      if (!cl.headless)
        dt = std::clamp(std::chrono::duration<double>(start - previous).count(), 0.0, kLongestStep);
      previous = start;
      if (script && input) script->update(rt.time() + dt * rt.timeScale, *input);
      rt.tick(float(dt));
      // A software GL (Mesa, offscreen) draws only when pixels are read back, so an honest
      // frame time waits for the frame to be finished.
      if (cl.stats && renderer) renderer->finish();
      const auto end = Clock::now();
      const double ms = std::chrono::duration<double, std::milli>(end - start).count();
      stats.frame(ms, end, rt.sceneLoads(), rt.sceneName());
      if (cl.stats && renderer) stats.textures(renderer->textureBytes());
      ++frame;
      if (cl.screenshotEvery > 0 && frame % cl.screenshotEvery == 0) screenshot();
      if (!cl.headless && !vsync) {
        // No vsync to wait for (a software renderer): keep to about 60 frames a second.
        double spent = std::chrono::duration<double>(Clock::now() - start).count();
        if (spent < kFixedStep) SDL_Delay(Uint32((kFixedStep - spent) * 1000));
      }
    }
    screenshot();
    if (cl.stats) std::fputs(stats.line(rt.sceneName()).c_str(), stdout);
  } catch (const std::exception& e) {
    platform::log::error("salon: {}", e.what());
    SDL_Quit();
    return 1;
  }
  // The runtime has closed its devices; this lets SDL close what it opened for itself.
  SDL_Quit();
  return 0;
}

}  // namespace app
