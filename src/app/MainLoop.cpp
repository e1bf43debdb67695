// The frames of a run.
#include "app/MainLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "app/FrameStats.h"
#include "app/Screenshots.h"
#include "app/WindowEvents.h"
#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace app {
namespace {

// Seconds the program keeps running after a script's last event (unless --frames is given).
constexpr double kScriptTail = 2.0;
constexpr double kFixedStep = 1.0 / 60.0;
// A window frame never advances the game by more than this (after a stall or a breakpoint).
constexpr double kLongestStep = 0.1;

}  // namespace

bool MainLoop::over(long frame, long limit) const {
  if (rt_.quitRequested()) return true;
  if (limit >= 0 && frame >= limit) return true;
  return script_ && !cl_.frames && script_->finished() &&
         rt_.time() >= script_->lastEventTime() + kScriptTail;
}

void MainLoop::run() {
  auto* renderer = rt_.system<engine::Renderer>();
  auto* input = rt_.system<engine::Input>();
  WindowEvents events(rt_, cl_.headless);
  Screenshots shots(renderer, cl_.screenshotEvery, cl_.outDir);

  // Without --frames: a script runs until its tail is over, a headless run 600 frames, a
  // window until it is closed.
  const long limit = cl_.frames ? long(*cl_.frames) : (script_ || !cl_.headless ? -1 : 600);
  bool vsync = false;
  if (renderer && renderer->sdlRenderer()) {
    SDL_RendererInfo info;
    vsync = SDL_GetRendererInfo(renderer->sdlRenderer(), &info) == 0 &&
            (info.flags & SDL_RENDERER_PRESENTVSYNC);
  }
  using Clock = std::chrono::steady_clock;
  FrameStats stats;
  long frame = 0;
  auto previous = Clock::now();
  while (!over(frame, limit)) {
    events.poll();
    if (rt_.quitRequested()) break;
    if (events.paused()) {
      SDL_WaitEventTimeout(nullptr, 100);
      previous = Clock::now();
      continue;
    }
    const auto start = Clock::now();
    double dt = kFixedStep;
    if (!cl_.headless)
      dt = std::clamp(std::chrono::duration<double>(start - previous).count(), 0.0, kLongestStep);
    previous = start;
    if (script_ && input) script_->update(rt_.time() + dt * rt_.timeScale, *input);
    rt_.tick(float(dt));
    // A software GL (Mesa, offscreen) draws only when pixels are read back, so an honest
    // frame time waits for the frame to be finished.
    if (cl_.stats && renderer) renderer->finish();
    const auto end = Clock::now();
    const double ms = std::chrono::duration<double, std::milli>(end - start).count();
    stats.frame(ms, end, rt_.sceneLoads(), rt_.sceneName());
    const bool presented = !renderer || !renderer->active() || renderer->lastFrame().drawn;
    stats.presented(presented);
    if (cl_.stats && renderer) stats.textures(renderer->textureBytes());
    ++frame;
    shots.afterFrame(frame);
    if (!cl_.headless && (!vsync || !presented)) {
      // No vsync to wait for (a software renderer, or a frame that looked as the last and
      // was not presented): sleep out the rest of the frame instead of starting the next.
      double spent = std::chrono::duration<double>(Clock::now() - start).count();
      if (spent < kFixedStep) SDL_Delay(Uint32((kFixedStep - spent) * 1000));
    }
  }
  shots.atEnd(frame);
  if (cl_.stats) std::fputs(stats.line(rt_.sceneName()).c_str(), stdout);
}

}  // namespace app
