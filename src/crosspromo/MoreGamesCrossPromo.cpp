// The self-hiding more-games object.
#include "crosspromo/MoreGamesCrossPromo.h"

#include "engine/Registry.h"

SALON_COMPONENT(MoreGamesCrossPromo);

void MoreGamesCrossPromo::Start() {
  gameObject().setActive(false);
}
