// Matching the back hair to the front look.
#include "activities/hair/BackHairFollower.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/render/SpriteRenderer.h"

// The front sprite is polled every frame, so code that changes the front look need not notify this
// layer.
SALON_COMPONENT(BackHairFollower);

void BackHairFollower::fields(engine::Fields& f) {
  f("front", front);
  f("frontLook", frontLook);
  f("backLook", backLook);
  f("otherBack", otherBack);
}

void BackHairFollower::Start() {
  follow();
}

void BackHairFollower::Update() {
  follow();
}

void BackHairFollower::follow() {
  engine::SpriteRenderer* self = self_.get();
  if (!self) self_ = self = gameObject().getComponent<engine::SpriteRenderer>();
  if (!self)
    throw std::runtime_error(gameObject().path() + " has no SpriteRenderer to follow with");
  const engine::SpriteAsset& want =
      required(front, "front").sprite == frontLook ? backLook : otherBack;
  if (self->sprite != want) self->sprite = want;
  // Set on every call, so switching this renderer on or off elsewhere lasts only until the next
  // Update. An empty look hides the layer.
  self->setEnabled(!want.empty());
}
