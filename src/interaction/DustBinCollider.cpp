// Throws away what falls into the bin.
#include "interaction/DustBinCollider.h"

#include "engine/Registry.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider.h"
#include "sound/SoundHalper.h"

SALON_COMPONENT(DustBinCollider);

void DustBinCollider::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& thing = other.gameObject();
  if (thing.tag != "Sticker" && thing.tag != "Toy") return;
  if (thing.destroyRequested()) return;  // already thrown away (it touched two bins at once)
  engine::destroy(&thing);
  // A scene without the sound service still empties its bin, silently.
  if (auto* sound = engine::findObjectOfType<SoundHalper>()) sound->PlaySound("trash 3Snd");
}
