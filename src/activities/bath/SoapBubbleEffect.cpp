// Growing a soap bubble in.
#include "activities/bath/SoapBubbleEffect.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

// Start hands the whole growth to one tween, so nothing here runs per frame.
SALON_COMPONENT(SoapBubbleEffect);

void SoapBubbleEffect::Start() {
  // Keeps the object's own z, so only x and y change.
  const float z = transform().localScale().z;
  engine::Tween::scale(gameObject(), engine::Vec3{1, 1, z}, 1.f).ease(engine::Ease::OutBounce);
}
