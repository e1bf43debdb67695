// What the game does the moment the operating system sends the app away or brings it back.
// On Android these events come from the Java thread, and the process may be killed right
// after the app enters the background, so SDL asks for them to be handled in an event watch,
// not in the game's event loop: the preference store is committed and the mixer stopped at
// once (nothing of the child's progress is lost, no sound plays on from a hidden app); on
// return the mixer plays again (unless the game itself is paused). Low memory commits the
// store too and lets the renderer free the textures the next frames do not draw. Pausing the
// game (OnApplicationPause) stays with the game's own event loop, on the game thread.
// It tells the mixer and the renderer, so it lives in a sub-folder of its own above audio/ and
// render/ (see docs/architecture.md, "Inside the engine").
#pragma once

#include <SDL.h>

#include <atomic>

#include "engine/System.h"

namespace engine {

class AudioSystem;
class Renderer;

class AppLifecycle final : public System {
 public:
  explicit AppLifecycle(Runtime& rt);
  ~AppLifecycle() override;
  AppLifecycle(const AppLifecycle&) = delete;
  AppLifecycle& operator=(const AppLifecycle&) = delete;

  bool inBackground() const { return background_; }

 private:
  static int watch(void* self, SDL_Event* event);
  void handle(Uint32 type);

  AudioSystem* audio_ = nullptr;
  Renderer* renderer_ = nullptr;
  std::atomic<bool> background_{false};
};

}  // namespace engine
