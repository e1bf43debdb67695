// Putting the long-hair tools away after the cut.
#include "activities/hair/CutRetiresTools.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

// Update polls the hair sprite until it first equals cutLook, then shrinks the tools and schedules
// PutAway.
SALON_COMPONENT(CutRetiresTools);

namespace {
constexpr float kShrinkSeconds = 0.4f;
}

void CutRetiresTools::fields(engine::Fields& f) {
  f("hair", hair);
  f("cutLook", cutLook);
  f("tools", tools);
}

void CutRetiresTools::methods(engine::Methods& m) {
  m("PutAway", &CutRetiresTools::PutAway);
}

void CutRetiresTools::Update() {
  if (retired_ || required(hair, "hair").sprite != cutLook) return;
  // Without this flag every later frame would start the shrink again.
  retired_ = true;
  for (const auto& t : tools)
    engine::Tween::scale(required(t, "tools"), 0.f, kShrinkSeconds).ease(engine::Ease::InBack);
  // The delay equals the shrink time, so the tools are switched off only once they have shrunk
  // away.
  invoke("PutAway", kShrinkSeconds);
}

void CutRetiresTools::PutAway() {
  for (const auto& t : tools) required(t, "tools").setActive(false);
}
