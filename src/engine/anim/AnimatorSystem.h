// Advances every enabled Animator once a frame in the late-update phase, with game time.
// Animators join in OnEnable and leave in OnDisable; animation events reach game code,
// which may enable or disable animators while the list is being walked, so leaving during
// the walk leaves a hole that is closed after it.
#pragma once

#include <vector>

#include "engine/System.h"

namespace engine {

class Animator;

class AnimatorSystem : public System {
 public:
  explicit AnimatorSystem(Runtime& rt) : System(rt) {}
  ~AnimatorSystem() override;
  void onPhase(Phase phase) override;

  void join(Animator& animator);
  void leave(Animator& animator);
  std::size_t animatorCount() const;

 private:
  void compact();
  std::vector<Animator*> animators_;
  bool walking_ = false;
  bool holes_ = false;
};

}  // namespace engine
