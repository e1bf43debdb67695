// Keeps a back-hair layer in step with the front look drawn over it: the bob has a back of
// its own (hiding the long hair beside the neck), the long looks share the long back. One
// follower sits on the back layer under the hair and one on the back overlay revealed by the
// mask spots, each watching its front counterpart.
#pragma once

#include "engine/Assets.h"
#include "engine/Behaviour.h"
#include "engine/Fields.h"
#include "engine/Object.h"

namespace engine {
class SpriteRenderer;
}

class BackHairFollower : public engine::Behaviour {
 public:
  // The front layer whose look decides the back.
  engine::Ref<engine::SpriteRenderer> front;
  // When `front` shows `frontLook`, this layer shows `backLook`; otherwise `otherBack`, or
  // nothing when `otherBack` is empty.
  engine::SpriteAsset frontLook;
  engine::SpriteAsset backLook;
  engine::SpriteAsset otherBack;

  void fields(engine::Fields& f) override;

 protected:
  void Start() override;
  void Update() override;

 private:
  void follow();

  engine::Ref<engine::SpriteRenderer> self_;  // found once: follow() runs every frame
};
