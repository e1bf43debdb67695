// The game program from start to end: reads the command line, finds the assets and the data
// folder, runs a tool command (list-components, check-scenes) or sets up the runtime with its
// window and sound and hands it to the main loop. The parts live beside it: CommandLine,
// AssetsFolder, DataFolder, ToolCommands, MainLoop (with WindowEvents, FrameStats and
// Screenshots).
#include "app/App.h"

#include <SDL.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/AssetsFolder.h"
#include "app/CommandLine.h"
#include "app/DataFolder.h"
#include "app/MainLoop.h"
#include "app/ScriptPlayer.h"
#include "app/ToolCommands.h"
#include "app/Version.h"
#include "diagnostics/DesktopShareSheet.h"
#include "engine/Runtime.h"
#include "platform/Log.h"
#include "platform/ParentalGate.h"
#include "platform/ShareSheet.h"
#include "shell/DrawnParentalGate.h"

namespace app {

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
    std::fprintf(stderr, "salon: %s\n%s", e.what(), CommandLine::usage());
    return 2;
  }
  if (cl.help) {
    std::fputs(CommandLine::usage(), stdout);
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
    auto found = AssetsFolder::besideProgram(lookedIn);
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
  if (cl.listComponents) return ToolCommands::listComponents(options);
  if (cl.checkScenes) return ToolCommands::checkScenes(options);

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
  if (cl.dataDir.empty()) cl.dataDir = DataFolder::standard();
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
    MainLoop(rt, cl, script).run();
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
