// Switching mask spots one by one or all at once.
#include "levelkit/MaskSpots.h"

#include <stdexcept>
#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteMask.h"

namespace mask_spots {

bool isSpot(const engine::GameObject& object) {
  return object.tag == kTag;
}

// Leaves the box as it was: a spot that is shown can still be counted until setArmed turns it off.
void setShown(engine::GameObject& spot, bool shown) {
  auto* mask = spot.getComponent<engine::SpriteMask>();
  if (!mask) throw std::runtime_error("mask spot " + spot.path() + " has no SpriteMask");
  mask->setEnabled(shown);
}

void setArmed(engine::GameObject& spot, bool armed) {
  auto boxes = spot.getComponents<engine::Collider2D>();
  if (boxes.empty()) throw std::runtime_error("mask spot " + spot.path() + " has no 2D box");
  // All the 2D colliders of the spot switch together, since one left on could still be touched.
  for (engine::Collider2D* box : boxes) box->setEnabled(armed);
}

// Spots are looked up afresh at each call. The first broken one throws and ends the loop, so the
// spots before it are already switched.
void showEvery(bool shown) {
  for (engine::GameObject* spot : engine::Runtime::current().findAllWithTag(kTag))
    setShown(*spot, shown);
}

void armEvery(bool armed) {
  for (engine::GameObject* spot : engine::Runtime::current().findAllWithTag(kTag))
    setArmed(*spot, armed);
}

}  // namespace mask_spots
