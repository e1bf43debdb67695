// What the window tells the game: focus and minimising pause it (a headless run never pauses),
// closing quits it, F11 switches full screen and a resize reaches the renderer; every other
// event goes to the input (the mouse and Escape as finger and back key).
#pragma once

#include <SDL.h>

namespace engine {
class Input;
class Renderer;
class Runtime;
}  // namespace engine

namespace app {

class WindowEvents {
 public:
  WindowEvents(engine::Runtime& rt, bool headless);

  // Handles every event waiting.
  void poll();
  bool paused() const { return paused_; }

 private:
  void handle(const SDL_Event& e);
  void window(const SDL_WindowEvent& w);
  void setAway(bool unfocused, bool minimised);

  engine::Runtime& rt_;
  engine::Renderer* renderer_ = nullptr;
  engine::Input* input_ = nullptr;
  bool headless_;
  bool unfocused_ = false, minimised_ = false, paused_ = false;
};

}  // namespace app
