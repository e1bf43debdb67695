// The background music object: it survives scene loads, and only the first one does, so
// loading its scene again does not start a second track over the first.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Runtime.h"

class BgSoundScript : public engine::Behaviour {
 public:
  // The music object that lives for the run; null until the first one wakes.
  static inline engine::Shared<engine::Ref<BgSoundScript>> kept{nullptr};

 protected:
  void Awake() override;
  void Start() override;

 private:
  bool duplicate_ = false;
};
