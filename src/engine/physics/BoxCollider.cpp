// The box 3D collider's scene fields and registration.
#include "engine/physics/BoxCollider.h"

#include "engine/Registry.h"

namespace engine {

SALON_COMPONENT(BoxCollider);

void BoxCollider::fields(Fields& f) {
  f("size", size_);
  Collider::fields(f);
}

}  // namespace engine
