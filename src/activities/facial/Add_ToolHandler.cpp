// Straightening the cleanser applicator on release.
#include "activities/facial/Add_ToolHandler.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/Required.h"

// On release, an object with the cleanser's name has its tilt tweened away and its particle system
// stopped.
SALON_COMPONENT(Add_ToolHandler);

namespace {
constexpr const char* kCleanser = "Cleanser_Tool";
constexpr float kStraightenSeconds = 0.1f;
}  // namespace

void Add_ToolHandler::fields(engine::Fields& f) {
  f("hit", hit);
}

void Add_ToolHandler::OnMouseUp() {
  // The match is by object name, so renaming the object switches this behaviour off.
  if (gameObject().name != kCleanser) return;
  engine::Vec3 e = transform().localEulerAngles();
  // Only z goes to zero; x and y keep their present angles.
  engine::Tween::rotateLocal(gameObject(), {e.x, e.y, 0.f}, kStraightenSeconds)
      .ease(engine::Ease::Linear);
  required(hit, "hit").stop();
}
