// The scissors' snipping while held and the straightener's plates opening on release.
#include "activities/hair/Secizor_Controller.h"

#include <stdexcept>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Transform.h"
#include "engine/anim/Animator.h"
#include "engine/tween/Tween.h"

// Both handlers act by the object's own name. "Siczor" has its Animator switched on by the press
// and off by the release, while "Starightner" answers the release alone, tweening its two plates
// to fixed angles. An object of another name gets no response.
SALON_COMPONENT(Secizor_Controller);

namespace {

constexpr float kPlateSeconds = 0.2f;

// Feeding the plate's current x and y back in leaves z as the one angle the tween changes. z is a
// target angle, not an amount to add, so repeated releases end at the same pose.
void turnPlate(engine::GameObject& plate, float z) {
  engine::Vec3 e = plate.transform().localEulerAngles();
  engine::Tween::rotateLocal(plate, {e.x, e.y, z}, kPlateSeconds).ease(engine::Ease::Linear);
}

engine::Animator& snipping(engine::GameObject& scissors) {
  auto* animator = scissors.getComponent<engine::Animator>();
  if (!animator) throw std::runtime_error(scissors.path() + " has no Animator to snip with");
  return *animator;
}

}  // namespace

void Secizor_Controller::fields(engine::Fields& f) {
  f("stright1", stright1);
  f("stright2", stright2);
}

void Secizor_Controller::OnMouseDown() {
  if (gameObject().name == "Siczor") snipping(gameObject()).setEnabled(true);
}

void Secizor_Controller::OnMouseUp() {
  const std::string& name = gameObject().name;
  if (name == "Siczor") {
    snipping(gameObject()).setEnabled(false);
  } else if (name == "Starightner") {
    turnPlate(required(stright1, "stright1"), -1.73f);
    turnPlate(required(stright2, "stright2"), -4.61f);
  }
}
