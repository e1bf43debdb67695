// Waiting for a collider before showing a hint hand.
#include "activities/colour/HintWhenReady.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/physics/Collider2D.h"
#include "engine/Required.h"

SALON_COMPONENT(HintWhenReady);

void HintWhenReady::fields(engine::Fields& f) {
  f("ready", ready);
  f("hand", hand);
}

void HintWhenReady::Update() {
  if (shown_ || !required(ready, "ready").enabled()) return;
  shown_ = true;
  required(hand, "hand").setActive(true);
}
