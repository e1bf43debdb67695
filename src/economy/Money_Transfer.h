// A drop target for a dragged item tagged "Player": the item lands on it for good (its
// dragging ends), a hit burst plays there, the pointer hint goes away, and a moment later the
// next arrow slides in.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Fields.h"

class Money_Transfer : public engine::Behaviour {
 public:
  void Next();

  void methods(engine::Methods& m) override;

 protected:
  void OnTriggerEnter(engine::Collider& other) override;
};
