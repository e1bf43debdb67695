// Answering a pull at the capped bottle.
#include "activities/colour/CappedBottle.h"

#include <cmath>
#include <numbers>

#include "engine/GameObject.h"
#include "engine/Registry.h"
#include "engine/Required.h"
#include "engine/Runtime.h"
#include "engine/Transform.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"

// Two states hang on whether `grab` is enabled. While it is off, a press plays the sound and
// starts a swing of the `wiggled` objects around the angles they have at that moment;
// `wiggleUntil_` holds off a new swing until the last has had its time. Once it is on, Update
// switches off the colliders on this object and presses are ignored.
SALON_COMPONENT(CappedBottle);

namespace {
constexpr float kWiggleSeconds = 0.45f;
constexpr float kWiggleDegrees = 9.f;
constexpr float kWiggleTurns = 3.f;
}  // namespace

void CappedBottle::fields(engine::Fields& f) {
  f("grab", grab);
  f("wiggled", wiggled);
  f("sound", sound);
}

void CappedBottle::Update() {
  if (!required(grab, "grab").enabled()) return;
  for (engine::Collider2D* box : gameObject().getComponents<engine::Collider2D>())
    box->setEnabled(false);
}

void CappedBottle::OnMouseDown() {
  if (required(grab, "grab").enabled()) return;
  required(sound, "sound").play();
  // A press during a wiggle only sounds: a second swing on top would leave the bottle askew.
  const double now = engine::Runtime::current().time();
  if (now < wiggleUntil_) return;
  wiggleUntil_ = now + kWiggleSeconds;
  std::vector<engine::Ref<engine::GameObject>> targets;
  std::vector<float> restZ;
  for (const auto& w : wiggled) {
    engine::GameObject& o = required(w, "wiggled");
    targets.emplace_back(&o);
    restZ.push_back(o.transform().localEulerAngles().z);
  }
  // A swing that dies away and ends where it started.
  engine::Tween::value(gameObject(), 0.f, 1.f, kWiggleSeconds, [targets, restZ](float t) {
    // The sine makes three full turns while (1 - t) shrinks it to nothing. At t = 1/12 the sine is
    // 1, so the swing is 9 * 11/12 = 8.25 degrees; at t = 1 it is 0.
    const float swing =
        kWiggleDegrees * (1 - t) * std::sin(t * kWiggleTurns * 2 * std::numbers::pi_v<float>);
    for (std::size_t i = 0; i < targets.size(); ++i)
      if (engine::GameObject* o = targets[i].get()) {
        const engine::Vec3 e = o->transform().localEulerAngles();
        o->transform().setLocalEulerAngles({e.x, e.y, restZ[i] + swing});
      }
  }).ease(engine::Ease::Linear);
}
