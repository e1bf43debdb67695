// Handing over from one step to the next.
#include "activities/facial/StepHandOver.h"

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"

SALON_COMPONENT(StepHandOver);

void StepHandOver::fields(engine::Fields& f) {
  f("show", show);
  f("hide", hide);
}

void StepHandOver::methods(engine::Methods& m) {
  m("HandOver", &StepHandOver::HandOver);
}

void StepHandOver::HandOver() {
  for (const auto& o : show) required(o, "show").setActive(true);
  // Hiding last: the control itself may be among the finished objects.
  for (const auto& o : hide) required(o, "hide").setActive(false);
}
