// Item glide and the hint hand after it.
#include "interaction/Move_Item.h"

#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/tween/Tween.h"

// Start launches the glide and a timer of equal length, so Move_Hand shows the hand as the glide
// ends.
SALON_COMPONENT(Move_Item);

namespace {
constexpr float kGlideSeconds = 1.0f;
}

void Move_Item::Start() {
  // The target is 2D, so the current depth is kept.
  float z = transform().localPosition().z;
  engine::Tween::moveLocal(gameObject(), {item_pos.x, item_pos.y, z}, kGlideSeconds)
      .ease(engine::Ease::InOutBounce);
  invoke("Move_Hand", kGlideSeconds);
}

void Move_Item::Move_Hand() {
  if (engine::GameObject* h = hand.get()) h->setActive(true);
}
