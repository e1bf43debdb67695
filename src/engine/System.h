// A runtime system: physics, input, tweens, animation, rendering, audio. Systems are
// registered with SALON_SYSTEM and created for every Runtime; the frame loop calls each at
// its phase.
#pragma once

namespace engine {

class Runtime;

enum class Phase {
  Input,       // before Update: pointer and key events are delivered
  Physics,     // after routines and delayed calls: bodies step, trigger callbacks
  Tweens,      // after physics
  LateUpdate,  // after tweens: animators and particles advance
  Render,      // last: draw the frame (never changes the scene)
};

class System {
 public:
  explicit System(Runtime& rt) : rt_(rt) {}
  virtual ~System() = default;
  virtual void onPhase(Phase) {}
  // Called when the scene is about to be replaced (its objects still exist).
  virtual void onSceneUnload() {}
  // Called when the runtime pauses or resumes (the app went to the background).
  virtual void onPause(bool) {}
  // Called once at teardown when every object is gone, before any system is destroyed: a
  // system starts ending what runs beside the game (a device closing, background threads), so
  // the systems' destructors do not wait for each of those in turn.
  virtual void onShutdown() {}
  Runtime& runtime() const { return rt_; }

 private:
  Runtime& rt_;
};

}  // namespace engine
