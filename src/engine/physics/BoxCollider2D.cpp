// The box 2D collider's scene fields and registration.
#include "engine/physics/BoxCollider2D.h"

#include "engine/Registry.h"

namespace engine {

SALON_COMPONENT(BoxCollider2D);

void BoxCollider2D::fields(Fields& f) {
  f("size", size_);
  Collider2D::fields(f);
}

}  // namespace engine
