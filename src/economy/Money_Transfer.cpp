// The drop target with the next arrow.
#include "economy/Money_Transfer.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "platform/Log.h"

// Reacts to a collider entering the target: items not tagged "Player" are ignored, others are
// pinned to the target's position and Next is scheduled one second later. Scene objects are looked
// up by name at the moment of use, and a missing one is logged while the remaining steps go on.
SALON_COMPONENT(Money_Transfer);

namespace {

// The named scene objects are scene data; one that is missing costs only its own effect.
engine::GameObject* named(const char* name) {
  engine::GameObject* o = engine::find(name);
  if (!o) platform::log::error("Money_Transfer: no object named {}", name);
  return o;
}

}  // namespace

void Money_Transfer::methods(engine::Methods& m) {
  m("Next", &Money_Transfer::Next);
}

void Money_Transfer::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& item = other.gameObject();
  if (item.tag != "Player") return;
  const engine::Vec3 here = transform().position();
  if (engine::GameObject* hint = named("indicatior"))
    if (auto* look = hint->getComponent<engine::SpriteRenderer>()) look->setEnabled(false);
  if (engine::GameObject* hit = named("Hit_03")) {
    hit->transform().setPosition(here);
    if (auto* burst = hit->getComponent<engine::ParticleSystem>()) burst->play();
  }
  // Without its drag component the item can no longer be pulled off the spot it is given next.
  if (engine::Component* drag = item.getComponent("Drag")) engine::destroy(drag);
  item.transform().setPosition(here);
  if (auto* look = item.getComponent<engine::SpriteRenderer>()) look->sortingOrder = 3;
  item.transform().setLocalScale({0.8f, 0.8f, 0.8f});
  invoke("Next", 1.f);
}

void Money_Transfer::Next() {
  // The x is local to the arrow's parent, so moving that parent also moves where the arrow stops.
  if (engine::GameObject* arrow = named("nxt.png2"))
    engine::Tween::moveLocalX(*arrow, -5.584f, 1.f).ease(engine::Ease::InOutBounce);
}
