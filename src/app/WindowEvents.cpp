// Window and app events: pausing, quitting, full screen and resizing.
#include "app/WindowEvents.h"

#include "engine/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"

namespace app {

// Both systems are looked up once, here, so they must already be in the runtime. Either may be
// null, and each use tests for that.
WindowEvents::WindowEvents(engine::Runtime& rt, bool headless) : rt_(rt), headless_(headless) {
  renderer_ = rt.system<engine::Renderer>();
  input_ = rt.system<engine::Input>();
}

void WindowEvents::poll() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
}

void WindowEvents::handle(const SDL_Event& e) {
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
      // Holding F11 sends repeats, and only the first press switches, or the window would flicker
      // between modes. The repeats go on to the input like other keys.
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

void WindowEvents::window(const SDL_WindowEvent& w) {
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
      // Each window event changes its own flag and passes the other on. A window that lost focus
      // and was minimised stays paused when restored, until focus returns as well.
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

void WindowEvents::setAway(bool unfocused, bool minimised) {
  // A headless run has no one to look away; it never pauses.
  if (headless_) return;
  unfocused_ = unfocused;
  minimised_ = minimised;
  bool away = unfocused_ || minimised_;
  // The runtime hears only of changes: focus lost and then minimised makes one pause(true), not
  // two.
  if (away == paused_) return;
  paused_ = away;
  rt_.pause(away);
}

}  // namespace app
