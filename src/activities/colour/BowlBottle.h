// A bottle that is emptied into the bowl: its step starts when the bottle, held by a finger,
// touches the bowl, and then runs by itself to its end, once. The developer and colour bottles
// are such bottles; each says what its step does.
#pragma once

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Routine.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class BowlBottle : public engine::Behaviour {
 public:
  // Coins fly from `position`.
  void GiveCoin(engine::Transform& position);

 protected:
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  // The bottle's step, started at its first contact with the bowl.
  virtual engine::Routine Step(engine::Ref<engine::GameObject> bowl) = 0;

 private:
  bool started_ = false;
};
